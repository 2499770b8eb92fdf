#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/path_helpers.h"

namespace orvane::testing {

// Removes a folder and everything in it by byte paths (QDir cannot remove
// names that are not UTF-8), making locked folders writable on the way.
void RemoveTree(const QByteArray& path);

// A real temporary folder addressed by byte paths, so names that are not
// UTF-8 can be made and checked.
class ScratchFolder {
 public:
  ScratchFolder() : path_(QFile::encodeName(dir_.path())) { dir_.setAutoRemove(false); }
  ~ScratchFolder() { RemoveTree(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const QByteArray& path() const { return path_; }
  QByteArray operator/(const QByteArray& relative) const { return JoinPath(path_, relative); }

  QByteArray MakeFolder(const QByteArray& relative) const {
    QByteArray full = path_;
    for (const QByteArray& part : relative.split('/')) {
      full = JoinPath(full, part);
      ::mkdir(full.constData(), 0755);
    }
    return full;
  }

  QByteArray WriteFile(const QByteArray& relative, const QByteArray& content) const {
    const QByteArray full = *this / relative;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] ssize_t n = ::write(fd, content.constData(), content.size());
      ::close(fd);
    }
    return full;
  }

 private:
  QTemporaryDir dir_;
  QByteArray path_;
};

inline bool Exists(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

inline QByteArray ReadAll(const QByteArray& path) {
  QByteArray out;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, n);
  ::close(fd);
  return out;
}

// Every entry below a folder, relative and sorted, folders marked with "/".
std::vector<std::string> TreeOf(const QByteArray& folder);

// A tmpfs of the given size mounted on a folder for the life of the object.
// Mounting needs CAP_SYS_ADMIN; without it `mounted()` is false.
class ScopedTmpfs {
 public:
  ScopedTmpfs(const QByteArray& where, const QByteArray& size) : where_(where) {
    const QByteArray options = "size=" + size;
    mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~ScopedTmpfs() { Unmount(); }
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  void Unmount() {
    if (mounted_) ::umount2(where_.constData(), MNT_DETACH);
    mounted_ = false;
  }

 private:
  QByteArray where_;
  bool mounted_ = false;
};

}  // namespace orvane::testing
