/*
 * Copies a file in 1 MiB chunks into a mkostemp file beside the target, optionally syncing and
 * comparing it back. It then copies the mode and times and renames the file into place through
 * RenameEntry. The TemporaryFile guard closes and deletes the partial file on every early return.
 * Symbolic links are recreated under a fresh temporary name and renamed into place the same way.
 */
#include "platform/file_copier.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/descriptor_io.h"
#include "platform/path_helpers.h"

namespace orvane {
namespace {

constexpr qsizetype kChunk = 1 << 20;
constexpr char kTemporaryName[] = ".orvane-partial-XXXXXX";

Status<CopyFailure> Failed(FileOpError error, int systemError) {
  return Fail(CopyFailure{error, systemError});
}

// Closes a descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  explicit TemporaryFile(const QByteArray& folder) {
    QByteArray pattern = JoinPath(folder, kTemporaryName);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    // The path is kept only when creation succeeded, so the destructor has nothing to unlink after
    // a failure.
    if (fd_ >= 0) path_ = pattern;
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.isEmpty()) ::unlink(path_.constData());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const QByteArray& path() const { return path_; }
  // Closes the file; NFS and FUSE report delayed write errors here.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }
  // Called after the rename, so the destructor does not unlink the name that is now the target.
  void Release() { path_.clear(); }

 private:
  int fd_ = -1;
  QByteArray path_;
};

// The copy reads back exactly what the source holds.
Status<CopyFailure> CompareContents(int source, int copy) {
  // Both descriptors are rewound because the copy loop left them at the end.
  if (::lseek(source, 0, SEEK_SET) < 0 || ::lseek(copy, 0, SEEK_SET) < 0)
    return Failed(FileOpError::VerifyFailed, errno);
  std::vector<char> a(kChunk), b(kChunk);
  for (;;) {
    const ssize_t na = ReadFully(source, a.data(), kChunk);
    const ssize_t nb = ReadFully(copy, b.data(), kChunk);
    if (na < 0 || nb < 0) return Failed(FileOpError::VerifyFailed, errno);
    // Differing lengths from the two reads or differing bytes count as a mismatch, reported as
    // EIO.
    if (na != nb || std::memcmp(a.data(), b.data(), static_cast<size_t>(na)) != 0)
      return Failed(FileOpError::VerifyFailed, EIO);
    if (na == 0) return {};
  }
}

}  // namespace

int RenameEntry(const QByteArray& from, const QByteArray& to, bool replace) {
  if (replace) return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  // EINVAL or ENOSYS mean the file system or kernel lacks the flag; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: check, then rename.
  struct stat st {};
  // lstat does not follow links, so even a dangling link at the target counts as existing.
  if (::lstat(to.constData(), &st) == 0) return EEXIST;
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

Status<CopyFailure> CopyRegularFile(const QByteArray& source, const QByteArray& target,
                                    bool replace, bool verify, const WriteFunction& write,
                                    const CopyTick& tick) {
  // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps open from blocking on a FIFO. The
  // S_ISREG check then rejects anything else, and the next line restores blocking reads.
  Descriptor in(::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) return Failed(FileOpError::ReadFailed, errno);
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return Failed(FileOpError::ReadFailed, errno);
  if (!S_ISREG(st.st_mode)) return Failed(FileOpError::NotRegularFile, 0);
  ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);

  TemporaryFile out(FolderOf(target));
  if (out.fd() < 0) return Failed(FileOpError::WriteFailed, errno);

  std::vector<char> buffer(kChunk);
  for (;;) {
    const ssize_t n = ReadFully(in.get(), buffer.data(), kChunk);
    if (n < 0) return Failed(FileOpError::ReadFailed, errno);
    if (n == 0) break;
    if (const int err = WriteFully(write, out.fd(), buffer.data(), n))
      return Failed(FileOpError::WriteFailed, err);
    // Cancelling returns here, and the TemporaryFile destructor removes the partial copy.
    if (tick && !tick(n)) return Failed(FileOpError::Cancelled, 0);
  }
  if (verify) {
    if (::fsync(out.fd()) != 0) return Failed(FileOpError::WriteFailed, errno);
    if (auto compared = CompareContents(in.get(), out.fd()); !compared) return compared;
  }
  ::fchmod(out.fd(), st.st_mode & 07777);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.fd(), times);
  if (const int err = out.Close()) return Failed(FileOpError::WriteFailed, err);
  if (const int err = RenameEntry(out.path(), target, replace))
    return Failed(FileOpError::WriteFailed, err);
  out.Release();
  return {};
}

Status<CopyFailure> CopySymbolicLink(const QByteArray& source, const QByteArray& target,
                                     bool replace) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = ::readlink(source.constData(), buffer.data(), buffer.size() - 1);
  if (n < 0) return Failed(FileOpError::ReadFailed, errno);
  const QByteArray linkTarget(buffer.data(), n);
  // A fresh name beside the target, then one rename, as for files.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray temporary = JoinPath(
        FolderOf(target), ".orvane-partial-link-" + QByteArray::number(::random()) +
                              QByteArray::number(attempt));
    // EEXIST means the random name is taken, so another is tried; after 100 attempts the copy
    // fails with EEXIST.
    if (::symlink(linkTarget.constData(), temporary.constData()) != 0) {
      if (errno == EEXIST) continue;
      return Failed(FileOpError::WriteFailed, errno);
    }
    // On a failed rename the temporary link is removed, so nothing is left beside the target.
    if (const int err = RenameEntry(temporary, target, replace)) {
      ::unlink(temporary.constData());
      return Failed(FileOpError::WriteFailed, err);
    }
    return {};
  }
  return Failed(FileOpError::WriteFailed, EEXIST);
}

}  // namespace orvane
