/*
 * Reads a byte range of a file with pread, and FileDescriptor closes the descriptor on every
 * return path.
 */
#include "imaging/decoders/file_range.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace orvane {
namespace {

struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::filesystem::path& file, std::uint64_t offset,
                                                       std::uint64_t maxCount, bool mustFit) {
  FileDescriptor f{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::nullopt;
  struct stat info {};
  // Only regular files are read; directories and devices give nullopt.
  if (::fstat(f.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // An offset at or past the end gives an empty vector, not nullopt.
  const std::uint64_t available = size > offset ? size - offset : 0;
  // E.g. a 10000-byte file from offset 0 with maxCount 4096 reads 4096 bytes, or gives nullopt
  // when mustFit is set.
  if (mustFit && available > maxCount) return std::nullopt;
  std::vector<std::uint8_t> bytes(std::min(available, maxCount));
  std::size_t done = 0;
  // pread may return fewer bytes than asked, so it is called until the vector is full.
  while (done < bytes.size()) {
    const ssize_t n = ::pread(f.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace orvane
