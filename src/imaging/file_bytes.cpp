/*
 * Reads and writes whole files through POSIX descriptors. A small owner closes each descriptor on
 * every return path. The read helpers loop until the requested count or end of file and retry when
 * interrupted, so a file that ends early gives a short result, not an error. Whole-file and head
 * reads accept only regular files. Writes go to a uniquely named temporary file that is flushed
 * and then renamed over the target.
 */
#include "imaging/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace orvane {
namespace {

// Owns one descriptor, with -1 meaning none; copying is forbidden, so the descriptor is closed
// exactly once.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Closes the descriptor held before taking over the other's, which is left at -1.
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Returns false only on a read error; end of file stops early with true, and *got tells how many
// bytes arrived.
bool ReadFully(int fd, std::uint8_t* out, std::size_t count, std::size_t* got) {
  *got = 0;
  while (*got < count) {
    const ssize_t n = ::read(fd, out + *got, count - *got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFully(int fd, const std::uint8_t* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin forever.
    if (n <= 0) return false;
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Result<std::vector<std::uint8_t>, ImagingError> ReadFileBytes(const std::string& path,
                                                               std::int64_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Fail(ImagingError::kCannotOpen);
  struct stat info {};
  // Refusing directories and devices here means only a regular file's st_size sizes the buffer.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail(ImagingError::kCannotOpen);
  if (info.st_size > maxBytes) return Fail(ImagingError::kTooLarge);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  if (!ReadFully(fd.get(), bytes.data(), bytes.size(), &got)) return Fail(ImagingError::kCannotOpen);
  bytes.resize(got);  // the file may have shrunk since fstat
  return bytes;
}

Result<FileHead, ImagingError> ReadFileHead(const std::string& path, std::size_t count) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Fail(ImagingError::kCannotOpen);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail(ImagingError::kCannotOpen);
  FileHead head;
  head.fileSize = static_cast<std::uint64_t>(info.st_size);
  head.bytes.resize(count);
  std::size_t got = 0;
  if (!ReadFully(fd.get(), head.bytes.data(), count, &got)) return Fail(ImagingError::kCannotOpen);
  head.bytes.resize(got);
  return head;
}

Result<std::vector<std::uint8_t>, ImagingError> ReadFileRange(const std::string& path, std::uint64_t offset,
                                                               std::size_t count) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return Fail(ImagingError::kCannotOpen);
  // A count read from the file itself may be anything: room only for what is there.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Fail(ImagingError::kCannotOpen);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Example: a 1000-byte file, offset 900 and count 500 give 100 bytes; an offset at or past the
  // end gives 0.
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size > offset ? size - offset : 0));
  if (::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) return Fail(ImagingError::kCannotOpen);
  std::vector<std::uint8_t> bytes(count);
  std::size_t got = 0;
  if (!ReadFully(fd.get(), bytes.data(), count, &got)) return Fail(ImagingError::kCannotOpen);
  bytes.resize(got);
  return bytes;
}

Status<ImagingError> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  // Created with O_EXCL and mode 0666, so the user's umask applies as to any new file.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  FileDescriptor fd(-1);
  for (int attempt = 0; attempt < 16 && fd.get() < 0; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
    fd = FileDescriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Only a name clash is retried, up to 16 times; any other open error ends the search.
    if (fd.get() < 0 && errno != EEXIST) break;
  }
  if (fd.get() < 0) return Fail(ImagingError::kCannotWrite);
  // fsync runs before the rename, so the contents are flushed to storage before the target is
  // replaced.
  const bool written = WriteFully(fd.get(), bytes.data(), bytes.size()) && ::fsync(fd.get()) == 0;
  const bool closed = ::close(fd.release()) == 0;
  // On any failure the temporary file is removed and the target keeps its old contents.
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Fail(ImagingError::kCannotWrite);
  }
  return {};
}

}  // namespace orvane
