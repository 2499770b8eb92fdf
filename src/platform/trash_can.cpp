/*
 * Moves files into a per-user trash and back. MoveToTrash picks a trash for the item's volume
 * through TrashFolderFor, claims a name by creating its .trashinfo file exclusively, and then
 * renames the item into files/. The TrashedItem it returns records the trash, name and base;
 * TrashedOriginOf reads the information file back, and RestoreFromTrash renames the item home and
 * deletes that file. Failures come back as a TrashFailure of kind, errno and path, which
 * TrashFailureText turns into a sentence.
 */
#include "platform/trash_can.h"

#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/collision_names.h"
#include "platform/descriptor_io.h"
#include "platform/file_copier.h"
#include "platform/path_helpers.h"
#include "platform/trash_info.h"

namespace orvane {
namespace {

// Candidate names tried before MoveToTrash gives up with EEXIST.
constexpr int kMaxNameAttempts = 10000;
// Information files are read up to this size; the rest is ignored.
constexpr qsizetype kMaxInfoBytes = 64 * 1024;

int OpenFolderAt(int at, const char* name) {
  // O_NOFOLLOW makes the open fail when the last component is a link, so a planted link cannot
  // redirect it.
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

Failure<TrashFailure> Failed(TrashError error, int systemError, const QByteArray& path) {
  return Fail(TrashFailure{error, systemError, path});
}

// A Trash folder we may use: a real folder, not a link to one, and ours.
bool IsOwnFolder(const QByteArray& path, uid_t uid) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
}

// Makes the folder and any missing folders above it, private to the user.
int MakeFolders(const QByteArray& path) {
  struct stat st {};
  // stat follows links, so a link to an existing folder counts as present.
  if (::stat(path.constData(), &st) == 0) return 0;
  const QByteArray parent = FolderOf(path);
  // Recursion stops once FolderOf returns the path unchanged.
  if (parent != path)
    if (const int err = MakeFolders(parent)) return err;
  // EEXIST counts as success, since another process may create the folder in between. Returns
  // errno, or 0.
  return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

QByteArray NearestExisting(QByteArray path) {
  struct stat st {};
  while (::stat(path.constData(), &st) != 0 && path != "/") path = FolderOf(path);
  return path;
}

struct TrashFolder {
  QByteArray path;
  QByteArray base;  // empty: the information file holds the absolute path
};

Result<TrashFolder, TrashFailure> TrashFolderFor(const QByteArray& folder, const TrashPlaces& places) {
  const QByteArray root = places.volumeRootOf(folder);
  // The home Trash serves only items on its own volume, so a rename can move them.
  if (root == places.volumeRootOf(NearestExisting(places.homeTrash))) {
    if (const int err = MakeFolders(places.homeTrash)) return Failed(TrashError::NoTrash, err, places.homeTrash);
    return TrashFolder{places.homeTrash, {}};
  }
  const QByteArray uid = QByteArray::number(places.uid);
  // An administrator's shared .Trash counts only when it is a real folder
  // with the sticky bit, so users cannot remove each other's entries.
  const QByteArray shared = JoinPath(root, ".Trash");
  struct stat st {};
  if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const QByteArray own = JoinPath(shared, uid);
    ::mkdir(own.constData(), 0700);
    if (IsOwnFolder(own, places.uid)) return TrashFolder{own, root};
  }
  const QByteArray own = JoinPath(root, ".Trash-" + uid);
  // A successful mkdir followed by a failed ownership check reports 0, which TrashFailureText
  // words as "not a folder of yours".
  const int made = ::mkdir(own.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
  if (!IsOwnFolder(own, places.uid)) return Failed(TrashError::NoTrash, made, own);
  return TrashFolder{own, root};
}

QByteArray InfoPathFor(const QByteArray& path, const TrashFolder& trash) {
  if (trash.base.isEmpty()) return path;
  // Volume trashes store paths relative to the volume root: base "/media/usb" and path
  // "/media/usb/docs/a.txt" give "docs/a.txt".
  QByteArray relative = path.mid(trash.base.size());
  while (relative.startsWith('/')) relative.remove(0, 1);
  return relative;
}

bool ExistsAt(int at, const QByteArray& name) {
  struct stat st {};
  return ::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int RenameInto(const QByteArray& from, int folder, const QByteArray& name) {
  // RENAME_NOREPLACE fails with EEXIST instead of overwriting. Returns 0 or errno.
  if (::renameat2(AT_FDCWD, from.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0) return 0;
  // File systems without the no-replace rename: the name was checked free just before.
  if (errno == EINVAL && !ExistsAt(folder, name) &&
      ::renameat(AT_FDCWD, from.constData(), folder, name.constData()) == 0)
    return 0;
  return errno;
}

QByteArray ReadInfo(const QByteArray& path, int* systemError) {
  Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) {
    *systemError = errno;
    return {};
  }
  // Reads at most kMaxInfoBytes; *systemError is 0 on success and errno on failure.
  QByteArray text(kMaxInfoBytes, Qt::Uninitialized);
  const ssize_t done = ReadFully(fd.get(), text.data(), text.size());
  if (done < 0) {
    *systemError = errno;
    return {};
  }
  text.truncate(done);
  *systemError = 0;
  return text;
}

QString Shown(const QByteArray& path) { return QFile::decodeName(path); }

// The system's message for an errno value.
QString Reason(int systemError) { return QString::fromStdString(std::generic_category().message(systemError)); }

}  // namespace

TrashPlaces TrashPlaces::OfUser() {
  QByteArray data = qgetenv("XDG_DATA_HOME");
  // XDG_DATA_HOME counts only when absolute; otherwise $HOME/.local/share is used, and the Trash
  // sits inside it.
  if (!data.startsWith('/')) data = JoinPath(qgetenv("HOME"), ".local/share");
  return {JoinPath(data, "Trash"), MountPointOf, ::getuid()};
}

QByteArray MountPointOf(const QByteArray& path) {
  QByteArray current = NearestExisting(WithoutTrailingSeparator(path));
  struct stat st {};
  if (::stat(current.constData(), &st) != 0) return "/";
  while (current != "/") {
    const QByteArray parent = FolderOf(current);
    struct stat above {};
    // Climbs while the parent is on the same device; the first folder whose parent differs is the
    // mount point, e.g. /media/usb/docs gives /media/usb.
    if (::stat(parent.constData(), &above) != 0 || above.st_dev != st.st_dev) break;
    current = parent;
  }
  return current;
}

QString TrashFailureText(const TrashFailure& failure) {
  const QString path = Shown(failure.path);
  switch (failure.error) {
    case TrashError::SourceMissing: return QStringLiteral("\"%1\" no longer exists.").arg(path);
    case TrashError::NoTrash:
      // systemError 0 comes from a folder that exists but is a link or belongs to someone else.
      return failure.systemError
                 ? QStringLiteral("There is no usable Trash at \"%1\": %2.").arg(path, Reason(failure.systemError))
                 : QStringLiteral("There is no usable Trash at \"%1\": it is not a folder of yours.").arg(path);
    case TrashError::InfoFailed:
      return QStringLiteral("The Trash's information about \"%1\" could not be written or read: %2.")
          .arg(path, Reason(failure.systemError));
    case TrashError::MoveFailed:
      return QStringLiteral("\"%1\" could not be moved: %2.").arg(path, Reason(failure.systemError));
    case TrashError::InTheWay: return QStringLiteral("\"%1\" is in the way.").arg(path);
    case TrashError::FolderMissing: return QStringLiteral("The folder \"%1\" no longer exists.").arg(path);
  }
  return {};
}

Result<TrashedItem, TrashFailure> MoveToTrash(const QByteArray& path, const TrashPlaces& places,
                                              const WriteFunction& write) {
  struct stat st {};
  // lstat, so a link is trashed itself and not its target.
  if (::lstat(path.constData(), &st) != 0) return Failed(TrashError::SourceMissing, errno, path);
  auto trash = TrashFolderFor(FolderOf(path), places);
  if (!trash) return Fail(trash.error());
  // Every step below works on the opened folders, so a link planted in the
  // meantime is not followed.
  Descriptor trashFd(OpenFolderAt(AT_FDCWD, trash->path.constData()));
  if (!trashFd.valid()) return Failed(TrashError::NoTrash, errno, trash->path);
  ::mkdirat(trashFd.get(), "files", 0700);
  ::mkdirat(trashFd.get(), "info", 0700);
  Descriptor filesFd(OpenFolderAt(trashFd.get(), "files"));
  Descriptor infoFd(OpenFolderAt(trashFd.get(), "info"));
  if (!filesFd.valid() || !infoFd.valid()) return Failed(TrashError::NoTrash, errno, trash->path);

  const bool isFolder = S_ISDIR(st.st_mode);
  const QByteArray name = FileNameOf(path);
  // The information text is made once, dated now, and shared by every candidate name.
  const QByteArray info = TrashInfoText(InfoPathFor(path, *trash), QDateTime::currentDateTime());
  for (int n = 1; n <= kMaxNameAttempts; ++n) {
    const QByteArray candidate = n == 1 ? name : CollisionName(name, n, isFolder);
    if (ExistsAt(filesFd.get(), candidate)) continue;
    // Creating the information file exclusively claims the name.
    const QByteArray infoName = candidate + ".trashinfo";
    const int fd = ::openat(infoFd.get(), infoName.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Another trasher holds this name; try the next one.
      if (errno == EEXIST) continue;
      return Failed(TrashError::InfoFailed, errno, path);
    }
    int err = WriteFully(write, fd, info.constData(), info.size());
    // A close error is reported only when writing succeeded.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
      ::unlinkat(infoFd.get(), infoName.constData(), 0);
      return Failed(TrashError::InfoFailed, err, path);
    }
    err = RenameInto(path, filesFd.get(), candidate);
    if (err == 0) return TrashedItem{trash->path, candidate, trash->base, path, isFolder};
    ::unlinkat(infoFd.get(), infoName.constData(), 0);
    // The name appeared in files/ in the meantime, so the next candidate is tried.
    if (err == EEXIST) continue;
    // ENOENT means the item vanished before the move.
    return Failed(err == ENOENT ? TrashError::SourceMissing : TrashError::MoveFailed, err, path);
  }
  return Failed(TrashError::MoveFailed, EEXIST, path);
}

namespace {

QByteArray InfoFileOf(const TrashedItem& item) {
  return JoinPath(JoinPath(item.trash, "info"), item.name + ".trashinfo");
}

}  // namespace

Result<QByteArray, TrashFailure> TrashedOriginOf(const TrashedItem& item) {
  int err = 0;
  const std::optional<TrashInfo> info = ParseTrashInfo(ReadInfo(InfoFileOf(item), &err));
  // A file that reads but does not parse is reported as EINVAL.
  if (!info) return Failed(TrashError::InfoFailed, err ? err : EINVAL, item.originalPath);
  // Relative paths are joined to the volume root stored in the item.
  return info->path.startsWith('/') ? info->path : JoinPath(item.base, info->path);
}

Result<QByteArray, TrashFailure> RestoreFromTrash(const TrashedItem& item) {
  auto origin = TrashedOriginOf(item);
  if (!origin) return Fail(origin.error());
  const QByteArray target = *origin;
  struct stat st {};
  // lstat, so even a dangling link at the target blocks the restore.
  if (::lstat(target.constData(), &st) == 0) return Failed(TrashError::InTheWay, 0, target);
  if (!IsExistingFolder(FolderOf(target))) return Failed(TrashError::FolderMissing, 0, FolderOf(target));
  const QByteArray trashed = JoinPath(JoinPath(item.trash, "files"), item.name);
  if (const int moved = RenameEntry(trashed, target, /*replace=*/false)) {
    if (moved == EEXIST) return Failed(TrashError::InTheWay, 0, target);
    // ENOENT is reported against the trashed path, since that is what vanished.
    return Failed(moved == ENOENT ? TrashError::SourceMissing : TrashError::MoveFailed, moved,
                  moved == ENOENT ? trashed : target);
  }
  ::unlink(InfoFileOf(item).constData());
  return target;
}

}  // namespace orvane
