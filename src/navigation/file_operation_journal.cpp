/*
 * Keeps the single most recent undoable file operation together with the log of what it changed.
 * RunJournaledOperation hands a local log to the prompts' file operation and then passes whatever
 * was filled in to Record. Undo replays the stored operation through UndoFileOperation.
 * UndoCaption, FoldersInvolved and PlaceAfterUndo read the same stored operation, so a caller can
 * refresh the folders and paths an undo will touch.
 */
#include "navigation/file_operation_journal.h"

#include "navigation/navigation_services.h"
#include "platform/path_helpers.h"

namespace orvane {
namespace {

UndoableKind KindOf(FileOpKind kind) {
  switch (kind) {
    case FileOpKind::Copy: return UndoableKind::Copy;
    case FileOpKind::Move: return UndoableKind::Move;
    case FileOpKind::Delete: return UndoableKind::Delete;
  }
  // Reached only for a value outside the three enumerators.
  return UndoableKind::Delete;
}

}  // namespace

void FileOperationJournal::Record(UndoableKind kind, FileOperationLog log) {
  if (log.empty()) {
    if (log.deletedPermanently) last_.reset();
    return;
  }
  last_ = UndoableOperation{kind, std::move(log)};
}

QString FileOperationJournal::UndoCaption() const {
  if (!last_) return {};
  return QStringLiteral("&Undo ") + UndoableKindName(last_->kind);
}

std::vector<QByteArray> FileOperationJournal::FoldersInvolved() const {
  std::vector<QByteArray> folders;
  if (!last_) return folders;
  for (const TrashedItem& item : last_->log.trashed)
    if (item.isFolder) folders.push_back(FolderOf(item.originalPath));
  for (const auto& [original, now] : last_->log.placed) {
    if (!IsExistingFolder(now)) continue;
    folders.push_back(FolderOf(original));
    folders.push_back(FolderOf(now));
  }
  return folders;
}

QByteArray FileOperationJournal::PlaceAfterUndo(const QByteArray& path) const {
  if (last_)
    for (const auto& [original, now] : last_->log.placed)
      if (IsPathInside(path, now)) return original + path.mid(now.size());
  return path;
}

Status<UndoFailure> FileOperationJournal::Undo() {
  if (!last_) return {};
  const Status<UndoFailure> status = UndoFileOperation(*last_, TrashPlaces::OfUser());
  // UndoFileOperation works on the stored operation, and the entry is dropped only once nothing of
  // its log is left.
  if (last_->log.empty()) last_.reset();
  return status;
}

Status<FileOpError> RunJournaledOperation(NavigationServices& services, QWidget* owner,
                                          FileOperationRequest request) {
  FileOperationLog log;
  request.log = &log;
  const Status<FileOpError> status = services.prompts.RunFileOperation(owner, request);
  // Recorded whatever the status, so the part of a failed or cancelled operation that did run can
  // still be undone.
  if (services.journal) services.journal->Record(KindOf(request.kind), std::move(log));
  return status;
}

}  // namespace orvane
