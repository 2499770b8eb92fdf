/*
 * Two byte sources for the video reader: a span in memory and an open file descriptor. Each keeps
 * its own read position, which seekTo sets and read advances.
 */
#include "imaging/video/media_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvane {

int MemoryMediaInput::read(std::uint8_t* buffer, int size) {
  // A negative size reads nothing, and the count is capped at the bytes left after position_.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(size, 0)), bytes_.size() - position_);
  if (count != 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

std::int64_t MemoryMediaInput::seekTo(std::int64_t offset) {
  // Seeking to exactly size() is allowed; the next read then returns 0.
  if (offset < 0 || offset > size()) return -1;
  position_ = static_cast<std::size_t>(offset);
  return offset;
}

std::unique_ptr<FileMediaInput> FileMediaInput::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FileMediaInput>(new FileMediaInput(fd, status.st_size));
}

FileMediaInput::~FileMediaInput() { ::close(fd_); }

int FileMediaInput::read(std::uint8_t* buffer, int size) {
  for (;;) {
    // pread reads at position_ without moving the descriptor's own offset. An interrupted call is
    // retried; any other failure returns its negative count and leaves position_ unchanged.
    const ssize_t count = ::pread(fd_, buffer, static_cast<std::size_t>(std::max(size, 0)), position_);
    if (count < 0 && errno == EINTR) continue;
    if (count > 0) position_ += count;
    return static_cast<int>(count);
  }
}

std::int64_t FileMediaInput::seekTo(std::int64_t offset) {
  // There is no upper bound here; from a position past the end, read returns 0.
  if (offset < 0) return -1;
  position_ = offset;
  return offset;
}

}  // namespace orvane
