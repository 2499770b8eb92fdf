/*
 * Replaces a file's contents through a temporary file that is written, flushed to disk, closed and
 * then renamed over the target. The temporary name adds the process id and a per-process counter.
 * Every failure after the temporary exists removes it again.
 */
#include "common/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace orvane {
namespace {

std::errc LastError() { return static_cast<std::errc>(errno); }

// A name beside the target that no other writer uses: process, a counter
// within the process, and O_EXCL against anything already there.
int CreateTemporary(const std::filesystem::path& path, std::string& name) {
  // Shared by all threads of the process; the atomic increment keeps names distinct between them.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name clash leads to another try. Any other error returns at once with errno set, and
    // after 16 clashes errno still holds EEXIST.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // Partial writes continue from where they stopped, and an interrupted write is retried.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

Status<std::errc> WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return Fail(LastError());
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Captured before close(), which could change errno.
  const std::errc writeError = written ? std::errc{} : LastError();
  const bool closed = ::close(fd) == 0;
  // The descriptor is closed whatever happened. The rename is attempted only when writing, syncing
  // and closing all succeeded.
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The error reported comes from the write or sync when those failed; otherwise it comes from
    // close or rename.
    const std::errc error = !written ? writeError : LastError();
    ::unlink(temporary.c_str());
    return Fail(error);
  }
  return {};
}

}  // namespace orvane
