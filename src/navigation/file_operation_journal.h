#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "common/result.h"
#include "platform/file_operation_types.h"
#include "platform/file_operation_undo.h"

class QWidget;

namespace orvane {

struct NavigationServices;

// The last file operation of this run, kept so that it can be undone.
class FileOperationJournal {
 public:
  // Notes an operation that ran, wholly or in part. One that changed nothing
  // leaves the previous one; one that only deleted permanently forgets it, so
  // an undo never takes back something older than what the user did last.
  void Record(UndoableKind kind, FileOperationLog log);
  void Forget() { last_.reset(); }

  bool CanUndo() const { return last_.has_value(); }
  // "&Undo Delete", "&Undo Move", ...; empty when there is nothing to undo.
  QString UndoCaption() const;
  // The folders whose sub-folders an undo changes: both places of every
  // folder it moves.
  std::vector<QByteArray> FoldersInvolved() const;
  // Where a path inside a moved or renamed folder is after the undo.
  QByteArray PlaceAfterUndo(const QByteArray& path) const;
  // Takes the operation back. After a stop the journal keeps what is left.
  Status<UndoFailure> Undo();

 private:
  std::optional<UndoableOperation> last_;
};

// Runs a copy, move or delete through the services' prompts and notes what
// it did in their journal.
Status<FileOpError> RunJournaledOperation(NavigationServices& services, QWidget* owner,
                                          FileOperationRequest request);

}  // namespace orvane
