/*
 * Undoes a logged operation by its kind: moves and renames are moved back, trashed entries are
 * restored, and copies go to the Trash. Moving back and restoring first check every entry before
 * changing anything. Each undo then works from the front of the log and erases an entry only once
 * it is done, so an undo that stops leaves just the unfinished entries.
 */
#include "platform/file_operation_undo.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

#include "platform/file_copier.h"
#include "platform/file_operations.h"
#include "platform/path_helpers.h"

namespace orvane {
namespace {

QString Shown(const QByteArray& path) { return QFile::decodeName(path); }

// Uses lstat, so a dangling symbolic link still counts as present.
bool Exists(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

Failure<UndoFailure> Stop(const QString& message) { return Fail(UndoFailure{message}); }

Failure<UndoFailure> InTheWay(const QByteArray& path) {
  return Stop(QStringLiteral("The undo stopped: \"%1\" is in the way.").arg(Shown(path)));
}

// A move back to another volume runs as any move, asking nothing: the names
// were checked free, so an overwrite question can only mean a race, and is declined.
class SilentQuestions : public FileOperationQuestions {
 public:
  QString error;
  // Confirms no delete and answers any overwrite with Cancel, so the move destroys nothing; the
  // error text is kept for the caller.
  bool ConfirmDelete(const std::vector<QByteArray>&, bool) override { return false; }
  bool OfferPermanentDelete(const QByteArray&, const QString&) override { return false; }
  OverwriteAnswer AskOverwrite(const QByteArray&, const QByteArray&) override { return OverwriteAnswer::Cancel; }
  void Begin(FileOpKind, qint64) override {}
  bool Progress(qint64, const QByteArray&) override { return true; }
  void End() override {}
  void ShowError(FileOpKind, const QString& message) override { error = message; }
};

Status<UndoFailure> MoveBack(const QByteArray& now, const QByteArray& original) {
  // Without replace, a name taken since the checks is reported as in the way rather than
  // overwritten.
  const int err = RenameEntry(now, original, /*replace=*/false);
  if (err == 0) return {};
  if (err == EEXIST) return InTheWay(original);
  // The fallback move names only a destination folder, so it is used only for EXDEV, a rename
  // across volumes, when the file name is unchanged.
  if (err != EXDEV || FileNameOf(now) != FileNameOf(original))
    return Stop(QStringLiteral("The undo stopped: \"%1\" could not be moved back: %2.")
                    .arg(Shown(now), QString::fromStdString(std::generic_category().message(err))));
  FileOperationRequest request;
  request.kind = FileOpKind::Move;
  request.sources = {now};
  request.destination = FolderOf(original);
  SilentQuestions questions;
  if (!RunFileOperation(request, questions)) return Stop(QStringLiteral("The undo stopped. ") + questions.error);
  return {};
}

Status<UndoFailure> UndoPlacements(std::vector<std::pair<QByteArray, QByteArray>>& placed) {
  // Every entry is checked before anything moves.
  for (const auto& [original, now] : placed) {
    if (!Exists(now)) return Stop(QStringLiteral("The undo stopped: \"%1\" no longer exists.").arg(Shown(now)));
    if (Exists(original)) return InTheWay(original);
    if (!IsExistingFolder(FolderOf(original)))
      return Stop(QStringLiteral("The undo stopped: the folder \"%1\" no longer exists.").arg(Shown(FolderOf(original))));
  }
  while (!placed.empty()) {
    if (auto moved = MoveBack(placed.front().second, placed.front().first); !moved) return moved;
    // Erased only after a successful move, so a later undo starts at the first entry not yet moved
    // back.
    placed.erase(placed.begin());
  }
  return {};
}

Status<UndoFailure> UndoTrash(std::vector<TrashedItem>& trashed) {
  // Each item's original path must be known and free before any restore begins.
  for (const TrashedItem& item : trashed) {
    auto origin = TrashedOriginOf(item);
    if (!origin) return Stop(QStringLiteral("The undo stopped. ") + TrashFailureText(origin.error()));
    if (Exists(*origin)) return InTheWay(*origin);
  }
  while (!trashed.empty()) {
    auto restored = RestoreFromTrash(trashed.front());
    if (!restored) {
      // A name taken between the check and the restore is reported the same way as one found in
      // the check.
      if (restored.error().error == TrashError::InTheWay) return InTheWay(restored.error().path);
      return Stop(QStringLiteral("The undo stopped. ") + TrashFailureText(restored.error()));
    }
    trashed.erase(trashed.begin());
  }
  return {};
}

Status<UndoFailure> UndoCopies(std::vector<std::pair<QByteArray, QByteArray>>& placed, const TrashPlaces& places) {
  while (!placed.empty()) {
    const QByteArray copy = placed.front().second;
    // A copy removed in the meantime needs nothing more.
    if (Exists(copy)) {
      // Copies are moved to the Trash, not deleted permanently.
      auto trashed = MoveToTrash(copy, places);
      if (!trashed)
        return Stop(QStringLiteral("The undo stopped: the copy \"%1\" cannot go to the Trash. %2")
                        .arg(Shown(copy), TrashFailureText(trashed.error())));
    }
    // There is no check pass here; entries already trashed stay erased when a later one fails.
    placed.erase(placed.begin());
  }
  return {};
}

}  // namespace

QString UndoableKindName(UndoableKind kind) {
  switch (kind) {
    case UndoableKind::Delete: return QStringLiteral("Delete");
    case UndoableKind::Move: return QStringLiteral("Move");
    case UndoableKind::Copy: return QStringLiteral("Copy");
    case UndoableKind::Rename: return QStringLiteral("Rename");
  }
  return {};
}

// Takes the operation by reference because each undo erases the entries it has finished from the
// log.
Status<UndoFailure> UndoFileOperation(UndoableOperation& operation, const TrashPlaces& places) {
  switch (operation.kind) {
    case UndoableKind::Delete: return UndoTrash(operation.log.trashed);
    case UndoableKind::Move:
    case UndoableKind::Rename: return UndoPlacements(operation.log.placed);
    case UndoableKind::Copy: return UndoCopies(operation.log.placed, places);
  }
  return {};
}

}  // namespace orvane
