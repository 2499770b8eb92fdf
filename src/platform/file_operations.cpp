/*
 * Runs one copy, move or delete request from start to end. It checks the whole request first, asks
 * any delete confirmation, counts progress units, then walks each source depth-first. One
 * Operation object carries the state that lasts across all sources: progress done so far, "to all"
 * overwrite answers, the permanent-delete consent, the Trash places and the last error message.
 * Copy and move share the collision handling in Place and the folder recursion in IntoFolder. When
 * a log is given, each top-level source that can be taken back is recorded as a pair of old and
 * new path.
 */
#include "platform/file_operations.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/collision_names.h"
#include "platform/file_copier.h"
#include "platform/file_operation_log.h"
#include "platform/path_helpers.h"
#include "platform/trash_can.h"

namespace orvane {

// Gives the reason text that Failure capitalises and puts into the user message when no system
// error code is at hand.
const char* FileOpErrorText(FileOpError error) {
  switch (error) {
    case FileOpError::Cancelled: return "cancelled";
    case FileOpError::SourceMissing: return "the source does not exist";
    case FileOpError::DestinationMissing: return "the destination folder does not exist";
    case FileOpError::TargetInsideSource: return "the destination lies inside the source folder";
    case FileOpError::SameFolder: return "the source and the destination folder are the same";
    case FileOpError::SameFile: return "the source and the destination are the same file";
    case FileOpError::TypeMismatch: return "a file and a folder of the same name";
    case FileOpError::NotRegularFile: return "not a file, folder or link";
    case FileOpError::NoFreeName: return "no free name for the copy";
    case FileOpError::ReadFailed: return "the source could not be read";
    case FileOpError::WriteFailed: return "the copy could not be written";
    case FileOpError::VerifyFailed: return "the copy differs from its source";
    case FileOpError::CreateFolderFailed: return "the folder could not be created";
    case FileOpError::RenameFailed: return "the entry could not be moved";
    case FileOpError::RemoveFailed: return "the entry could not be removed";
  }
  return "unknown error";
}

namespace {

// The names are sorted by byte, so folders are always walked in a fixed order. `systemError` is
// errno when the folder cannot be opened and 0 otherwise, so callers can tell an empty folder from
// an unreadable one.
std::vector<QByteArray> EntriesOf(const QByteArray& folder, int* systemError) {
  std::vector<QByteArray> names;
  DIR* dir = ::opendir(folder.constData());
  if (!dir) {
    *systemError = errno;
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  *systemError = 0;
  return names;
}

// Compares device and inode numbers, so two spellings of one path, or two hard links to one file,
// count as the same entry.
bool SameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Returns the path unchanged when realpath fails, for example when it does not exist, so
// comparisons still have a path to work with.
QByteArray Canonical(const QByteArray& path) {
  char* resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) return path;
  QByteArray out(resolved);
  ::free(resolved);
  return out;
}

const char* Verb(FileOpKind kind) {
  switch (kind) {
    case FileOpKind::Copy: return "copy";
    case FileOpKind::Move: return "move";
    case FileOpKind::Delete: return "delete";
  }
  return "";
}

// Lives for one request only: the "to all" answers and the permanent-delete consent never carry
// over to the next call.
class Operation {
 public:
  Operation(const FileOperationRequest& request, FileOperationQuestions& questions,
            const WriteFunction& write)
      : request_(request), questions_(questions), write_(write) {}

  // The order matters: nothing is touched before CheckRequest and the delete confirmation pass,
  // and the total is counted before Begin so progress has a fixed end. The loop stops at the first
  // failing source, so later sources stay as they were.
  Status<FileOpError> Run() {
    if (auto checked = CheckRequest(); !checked) return Report(checked);
    if (request_.kind == FileOpKind::Delete && !questions_.ConfirmDelete(request_.sources, request_.toTrash))
      return Fail(FileOpError::Cancelled);
    if (request_.toTrash) places_ = TrashPlaces::OfUser();
    qint64 total = 0;
    for (const QByteArray& source : request_.sources) total += UnitsOf(source);
    questions_.Begin(request_.kind, total);
    Status<FileOpError> status;
    for (const QByteArray& source : request_.sources) {
      struct stat st {};
      ::lstat(source.constData(), &st);
      // Each top-level source starts fresh; only the first NoteTopPlacement call below it may set
      // topTarget_.
      topPending_ = true;
      topTarget_.clear();
      switch (request_.kind) {
        case FileOpKind::Copy: status = CopyItem(source, st, request_.destination, FileNameOf(source)); break;
        case FileOpKind::Move: status = MoveItem(source, st, request_.destination, FileNameOf(source)); break;
        case FileOpKind::Delete:
          status = request_.toTrash ? TrashItem(source, st) : DeleteItem(source, st);
          // A permanent delete is marked in the log so the operation is not offered as something
          // that can be brought back.
          if (status && !request_.toTrash && request_.log) request_.log->deletedPermanently = true;
          break;
      }
      if (!status) break;
      // Sources without an undoable top placement, such as a merged or skipped folder, leave no
      // placed pair.
      if (request_.log && !topTarget_.isEmpty()) request_.log->placed.emplace_back(source, topTarget_);
    }
    questions_.End();
    return Report(status);
  }

 private:
  // Refuses the whole request before anything is touched.
  Status<FileOpError> CheckRequest() {
    const bool transfer = request_.kind != FileOpKind::Delete;
    // Both sides of the inside check are resolved, so a path through a link to the source folder
    // is still caught.
    const QByteArray destination = Canonical(request_.destination);
    if (transfer && !IsExistingFolder(request_.destination))
      return Failure(FileOpError::DestinationMissing, 0, request_.destination);
    for (const QByteArray& source : request_.sources) {
      struct stat st {};
      if (::lstat(source.constData(), &st) != 0)
        return Failure(FileOpError::SourceMissing, errno, source);
      if (!transfer) continue;
      // Only folders can contain the destination; e.g. source /a and destination /a/b are refused
      // here.
      if (S_ISDIR(st.st_mode) && IsPathInside(destination, Canonical(source)))
        return Failure(FileOpError::TargetInsideSource, 0, source);
      struct stat from {}, to {};
      // For a move only: if the source's parent and the destination are one folder by device and
      // inode, every entry would be moved onto itself.
      if (request_.kind == FileOpKind::Move && ::stat(FolderOf(source).constData(), &from) == 0 &&
          ::stat(request_.destination.constData(), &to) == 0 && SameEntry(from, to))
        return Failure(FileOpError::SameFolder, 0, source);
    }
    return {};
  }

  // Builds the message that Report shows. Example: a move of /a/x refused with SameFolder and no
  // system error gives "Cannot move "/a/x": The source and the destination folder are the same."
  Status<FileOpError> Failure(FileOpError error, int systemError, const QByteArray& path) {
    QString reason = systemError ? QString::fromStdString(std::generic_category().message(systemError))
                                 : QString::fromLatin1(FileOpErrorText(error));
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    message_ = QStringLiteral("Cannot %1 \"%2\": %3.")
                   .arg(QLatin1String(Verb(request_.kind)), QFile::decodeName(path), reason);
    return Fail(error);
  }

  // A cancel by the user is never shown as an error, but still returned as a failure.
  Status<FileOpError> Report(Status<FileOpError> status) {
    if (!status && status.error() != FileOpError::Cancelled)
      questions_.ShowError(request_.kind, message_);
    return status;
  }

  // Keeps the copier's cancel as a plain cancel, so no error message is built or shown for it.
  Status<FileOpError> FromCopy(const Status<CopyFailure>& copied, const QByteArray& path) {
    if (copied) return {};
    if (copied.error().error == FileOpError::Cancelled) return Fail(FileOpError::Cancelled);
    return Failure(copied.error().error, copied.error().systemError, path);
  }

  // Progress units: one per entry, plus its byte size for a regular file when it is copied or
  // moved. Example: a folder holding files of 10 and 20 bytes counts 1 + 11 + 21 = 33 for a copy,
  // but 3 for a delete. An entry that cannot be read counts 1.
  qint64 UnitsOf(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return 1;
    if (request_.kind != FileOpKind::Delete && S_ISREG(st.st_mode)) return 1 + st.st_size;
    if (!S_ISDIR(st.st_mode)) return 1;
    qint64 units = 1;
    int err = 0;
    for (const QByteArray& name : EntriesOf(path, &err)) units += UnitsOf(JoinPath(path, name));
    return units;
  }

  // `done_` is a running total; the user stops the operation by answering false to Progress.
  Status<FileOpError> Tick(qint64 units, const QByteArray& path) {
    done_ += units;
    return questions_.Progress(done_, path) ? Status<FileOpError>() : Fail(FileOpError::Cancelled);
  }

  enum class Placement { New, Replace, Merge, Skip };

  // Decides what happens when `target` exists: a free "name (n)" when the
  // request renames on collision, merging for two folders, else the user's answer.
  Status<FileOpError> Place(const QByteArray& source, const struct stat& st,
                            const QByteArray& folder, QByteArray* target, Placement* placement) {
    // A target that cannot be found is taken as free.
    struct stat existing {};
    if (::lstat(target->constData(), &existing) != 0) {
      *placement = Placement::New;
      return {};
    }
    const bool same = SameEntry(existing, st);
    // Checked before the same-file test, so copying a file into its own folder with renaming on
    // gets a free new name instead of failing.
    if (request_.renameOnCollision) {
      const auto name = FreeCollisionName(folder, FileNameOf(*target), S_ISDIR(st.st_mode));
      if (!name) return Failure(FileOpError::NoFreeName, 0, source);
      *target = JoinPath(folder, *name);
      *placement = Placement::New;
      return {};
    }
    if (same) return Failure(FileOpError::SameFile, 0, source);
    // Two folders merge; a folder and a non-folder of the same name never replace each other.
    if (S_ISDIR(st.st_mode) && S_ISDIR(existing.st_mode)) {
      *placement = Placement::Merge;
      return {};
    }
    if (S_ISDIR(st.st_mode) || S_ISDIR(existing.st_mode))
      return Failure(FileOpError::TypeMismatch, 0, source);
    OverwriteAnswer answer = OverwriteAnswer::Yes;
    // After "yes to all" or "no to all" no more questions are asked; the answer stays Yes, and
    // skipAll_ turns it into Skip.
    if (!overwriteAll_ && !skipAll_) {
      answer = questions_.AskOverwrite(*target, source);
      if (answer == OverwriteAnswer::YesToAll) overwriteAll_ = true;
      if (answer == OverwriteAnswer::NoToAll) skipAll_ = true;
    }
    if (answer == OverwriteAnswer::Cancel) return Fail(FileOpError::Cancelled);
    *placement = skipAll_ || answer == OverwriteAnswer::No ? Placement::Skip : Placement::Replace;
    return {};
  }

  Status<FileOpError> CopyItem(const QByteArray& source, const struct stat& st,
                               const QByteArray& folder, const QByteArray& name) {
    QByteArray target = JoinPath(folder, name);
    Placement placement = Placement::New;
    if (auto placed = Place(source, st, folder, &target, &placement); !placed) return placed;
    // Only a copy that took a free name can be undone by removing it again.
    NoteTopPlacement(target, placement == Placement::New);
    // A skipped entry still counts all its units, so the progress total is reached.
    if (placement == Placement::Skip) return Tick(UnitsOf(source), source);
    if (S_ISDIR(st.st_mode)) {
      // Folders only reach here as New or Merge, since Place turns any other folder collision into
      // Merge, a failure or Skip.
      if (auto copied = IntoFolder(source, st, target, placement, &Operation::CopyItem); !copied)
        return copied;
      return Tick(1, source);
    }
    const bool replace = placement == Placement::Replace;
    if (S_ISLNK(st.st_mode)) {
      if (auto copied = FromCopy(CopySymbolicLink(source, target, replace), source); !copied)
        return copied;
      return Tick(1, source);
    }
    if (!S_ISREG(st.st_mode)) return Failure(FileOpError::NotRegularFile, 0, source);
    return CopyFile(source, target, replace, /*verify=*/false);
  }

  Status<FileOpError> CopyFile(const QByteArray& source, const QByteArray& target, bool replace,
                               bool verify) {
    // The copier reports bytes as it goes; a false return from the lambda means the user
    // cancelled.
    auto tick = [&](qint64 bytes) { return bool(Tick(bytes, source)); };
    if (auto copied = FromCopy(CopyRegularFile(source, target, replace, verify, write_, tick), source);
        !copied)
      return copied;
    // The final unit for the file itself, after its bytes.
    return Tick(1, source);
  }

  Status<FileOpError> MoveItem(const QByteArray& source, const struct stat& st,
                               const QByteArray& folder, const QByteArray& name) {
    QByteArray target = JoinPath(folder, name);
    Placement placement = Placement::New;
    if (auto placed = Place(source, st, folder, &target, &placement); !placed) return placed;
    // A folder merged into another cannot be taken out again as a whole.
    NoteTopPlacement(target, placement == Placement::New || placement == Placement::Replace);
    if (placement == Placement::Skip) return Tick(UnitsOf(source), source);
    const bool replace = placement == Placement::Replace;
    if (placement != Placement::Merge) {
      // Counted before the rename, because afterwards the source no longer exists and UnitsOf
      // would return 1.
      const qint64 units = UnitsOf(source);
      const int err = RenameEntry(source, target, replace);
      if (err == 0) return Tick(units, source);
      // EXDEV means another volume, so the move falls through to copy and delete; any other error
      // stops it.
      if (err != EXDEV) return Failure(FileOpError::RenameFailed, err, source);
    }
    // Another volume, or a folder merged into one that exists.
    if (S_ISDIR(st.st_mode)) {
      if (auto moved = IntoFolder(source, st, target, placement, &Operation::MoveItem); !moved)
        return moved;
      // Skipped entries keep the source folder in place.
      if (::rmdir(source.constData()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
        return Failure(FileOpError::RemoveFailed, errno, source);
      return Tick(1, source);
    }
    if (S_ISLNK(st.st_mode)) {
      if (auto copied = FromCopy(CopySymbolicLink(source, target, replace), source); !copied)
        return copied;
    } else if (S_ISREG(st.st_mode)) {
      // Across volumes each file is verified before its source is unlinked; CopyFile already ticks
      // the file's units.
      if (auto copied = CopyFile(source, target, replace, /*verify=*/true); !copied) return copied;
    } else {
      return Failure(FileOpError::NotRegularFile, 0, source);
    }
    if (::unlink(source.constData()) != 0) return Failure(FileOpError::RemoveFailed, errno, source);
    return S_ISLNK(st.st_mode) ? Tick(1, source) : Status<FileOpError>();
  }

  // Only the first placement under each top-level source is recorded; nested calls are ignored
  // once topPending_ is cleared.
  void NoteTopPlacement(const QByteArray& target, bool undoable) {
    if (!topPending_) return;
    topPending_ = false;
    if (undoable) topTarget_ = target;
  }

  // One entry to the Trash; where its volume has none, the user may let it be
  // deleted permanently instead.
  Status<FileOpError> TrashItem(const QByteArray& path, const struct stat& st) {
    // Counted before the move for the same reason as in MoveItem.
    const qint64 units = UnitsOf(path);
    auto trashed = MoveToTrash(path, places_, write_);
    if (trashed) {
      if (request_.log) request_.log->trashed.push_back(*trashed);
      return Tick(units, path);
    }
    const TrashFailure& failure = trashed.error();
    if (failure.error == TrashError::NoTrash) {
      // The user is asked once per request; after agreeing, later volumes without a Trash are
      // deleted without asking again.
      if (!permanentAgreed_ && !questions_.OfferPermanentDelete(path, TrashFailureText(failure)))
        return Fail(FileOpError::Cancelled);
      permanentAgreed_ = true;
      if (request_.log) request_.log->deletedPermanently = true;
      return DeleteItem(path, st);
    }
    message_ = QStringLiteral("Cannot move \"%1\" to the Trash. %2")
                   .arg(QFile::decodeName(path), TrashFailureText(failure));
    // Trash errors are mapped to the nearest file operation error; the message itself was already
    // built above.
    switch (failure.error) {
      case TrashError::SourceMissing: return Fail(FileOpError::SourceMissing);
      case TrashError::InfoFailed: return Fail(FileOpError::WriteFailed);
      default: return Fail(FileOpError::RenameFailed);
    }
  }

  // Children go first, since rmdir removes only an empty folder; each entry ticks one unit,
  // matching UnitsOf for a delete.
  Status<FileOpError> DeleteItem(const QByteArray& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
      if (auto deleted = ForEachChild(path, [&](const QByteArray& child, const struct stat& cst) {
            return DeleteItem(child, cst);
          });
          !deleted)
        return deleted;
      if (::rmdir(path.constData()) != 0) return Failure(FileOpError::RemoveFailed, errno, path);
    } else if (::unlink(path.constData()) != 0) {
      return Failure(FileOpError::RemoveFailed, errno, path);
    }
    return Tick(1, path);
  }

  using ItemStep = Status<FileOpError> (Operation::*)(const QByteArray& source, const struct stat& st,
                                                      const QByteArray& folder, const QByteArray& name);

  // Copies or moves a folder's entries into `target`, made first unless the
  // folder is merged into one that exists.
  Status<FileOpError> IntoFolder(const QByteArray& source, const struct stat& st,
                                 const QByteArray& target, Placement placement, ItemStep step) {
    // A new folder is created readable only by its owner while it fills; its real mode and times
    // are set at the end. A merge target keeps its own.
    if (placement == Placement::New && ::mkdir(target.constData(), 0700) != 0)
      return Failure(FileOpError::CreateFolderFailed, errno, target);
    if (auto done = ForEachChild(source, [&](const QByteArray& child, const struct stat& cst) {
          return (this->*step)(child, cst, target, FileNameOf(child));
        });
        !done)
      return done;
    // Set after the children are written, since adding entries would otherwise change the folder's
    // modification time again.
    if (placement == Placement::New) KeepFolderAttributes(target, st);
    return {};
  }

  // Visits the entries in sorted order and stops at the first entry that cannot be read or whose
  // visit fails.
  template <typename Visit>
  Status<FileOpError> ForEachChild(const QByteArray& folder, Visit visit) {
    int err = 0;
    const std::vector<QByteArray> names = EntriesOf(folder, &err);
    if (err) return Failure(FileOpError::ReadFailed, err, folder);
    for (const QByteArray& name : names) {
      const QByteArray child = JoinPath(folder, name);
      struct stat st {};
      if (::lstat(child.constData(), &st) != 0) return Failure(FileOpError::ReadFailed, errno, child);
      if (auto visited = visit(child, st); !visited) return visited;
    }
    return {};
  }

  // Copies the permission bits, setuid, setgid and sticky included, and the access and
  // modification times; failures are ignored.
  static void KeepFolderAttributes(const QByteArray& folder, const struct stat& st) {
    ::chmod(folder.constData(), st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, folder.constData(), times, 0);
  }

  const FileOperationRequest& request_;
  FileOperationQuestions& questions_;
  const WriteFunction& write_;
  qint64 done_ = 0;
  bool overwriteAll_ = false;
  bool skipAll_ = false;
  bool permanentAgreed_ = false;
  bool topPending_ = false;
  QByteArray topTarget_;
  TrashPlaces places_;
  QString message_;
};

}  // namespace

// Each call builds a fresh Operation, so no state is kept between requests.
Status<FileOpError> RunFileOperation(const FileOperationRequest& request,
                                     FileOperationQuestions& questions,
                                     const WriteFunction& write) {
  return Operation(request, questions, write).Run();
}

}  // namespace orvane
