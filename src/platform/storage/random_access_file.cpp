/*
 * Supplies the bytes of compound files from a disk file or from memory. OpenWith opens disk files
 * for both Open and Create: it refuses non-regular files, takes an exclusive non-blocking flock,
 * and only then empties the file for Create. Reads and writes loop until every byte has moved.
 * Memory files check bounds on reads and grow on writes.
 */
#include "platform/storage/random_access_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane::storage {
namespace {

StorageError ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return StorageError::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return StorageError::kAccessDenied;
    case EWOULDBLOCK: return StorageError::kLocked;
    default: return StorageError::kIo;
  }
}

}  // namespace

StorageResult<std::unique_ptr<RandomAccessFile>> LockedDiskFile::OpenWith(
    const std::filesystem::path& path, int flags, bool truncate) {
  // O_CLOEXEC keeps the descriptor, and so the lock, out of programs this process starts.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(ErrorFromErrno(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // Directories, devices and pipes are reported as not found.
    return Fail(StorageError::kNotFound);
  }
  // Emptying a file that has another name would destroy what that name holds.
  if (truncate && info.st_nlink > 1) {
    ::close(fd);
    return Fail(StorageError::kAccessDenied);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // The errno is saved first because close may overwrite it.
    const int error = errno;
    ::close(fd);
    return Fail(error == EWOULDBLOCK ? StorageError::kLocked : ErrorFromErrno(error));
  }
  std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
  if (truncate) {
    if (::ftruncate(fd, 0) != 0) {
      const int error = errno;
      ::close(fd);
      return Fail(ErrorFromErrno(error));
    }
    size = 0;
  }
  return std::unique_ptr<RandomAccessFile>(new LockedDiskFile(fd, size));
}

StorageResult<std::unique_ptr<RandomAccessFile>> LockedDiskFile::Open(const std::filesystem::path& path,
                                                                      bool writable) {
  // Without O_CREAT a missing file fails with ENOENT, reported as kNotFound.
  return OpenWith(path, writable ? O_RDWR : O_RDONLY, false);
}

StorageResult<std::unique_ptr<RandomAccessFile>> LockedDiskFile::Create(const std::filesystem::path& path) {
  // No O_TRUNC: the file is emptied only once we hold its lock. A link in
  // its place is never followed: its target is somebody else's file.
  return OpenWith(path, O_RDWR | O_CREAT | O_NOFOLLOW, true);
}

LockedDiskFile::~LockedDiskFile() { ::close(fd_); }

bool LockedDiskFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t got = ::pread(fd_, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A zero return means end of file, so a read past the end fails instead of looping.
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool LockedDiskFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  const auto* in = static_cast<const std::uint8_t*>(data);
  // The end is taken before the loop changes offset and size; size_ then grows to cover it, so
  // Size() follows writes without another fstat.
  const std::uint64_t end = offset + size;
  while (size > 0) {
    const ssize_t put = ::pwrite(fd_, in, size, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    in += put;
    offset += static_cast<std::uint64_t>(put);
    size -= static_cast<std::size_t>(put);
  }
  if (end > size_) size_ = end;
  return true;
}

bool LockedDiskFile::Flush() { return ::fdatasync(fd_) == 0; }

bool MemoryFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) {
  std::vector<std::uint8_t>& bytes = *bytes_;
  // Written as a subtraction so offset plus size cannot overflow; a read ending exactly at the end
  // succeeds.
  if (offset > bytes.size() || size > bytes.size() - offset) return false;
  if (size != 0) std::memcpy(data, bytes.data() + offset, size);
  return true;
}

bool MemoryFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  std::vector<std::uint8_t>& bytes = *bytes_;
  const std::uint64_t end = offset + size;
  // Writing past the end grows the buffer with zero bytes: 4 bytes, then 2 written at offset 10,
  // leaves 12 with bytes 4 to 9 zero.
  if (end > bytes.size()) bytes.resize(end);
  if (size != 0) std::memcpy(bytes.data() + offset, data, size);
  return true;
}

}  // namespace orvane::storage
