#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "common/result.h"
#include "platform/file_operation_log.h"
#include "platform/trash_can.h"

namespace orvane {

enum class UndoableKind { Delete, Move, Copy, Rename };

// One file operation that can be taken back.
struct UndoableOperation {
  UndoableKind kind = UndoableKind::Delete;
  FileOperationLog log;  // for a rename: one placed pair, old path to new
};

// "Delete", "Move", "Copy", "Rename".
QString UndoableKindName(UndoableKind kind);

// Why an undo stopped, as a sentence naming the file.
struct UndoFailure {
  QString message;
};

// Takes the operation back: trashed entries return to where their information
// files say they were, moved and renamed entries go back, copies go to the
// Trash. Nothing is ever overwritten: every name is checked before anything
// moves, and the moves themselves refuse to replace. Entries that were taken
// back leave `operation`, so after a stop it holds what is left to undo.
Status<UndoFailure> UndoFileOperation(UndoableOperation& operation, const TrashPlaces& places);

}  // namespace orvane
