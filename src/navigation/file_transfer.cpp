/*
 * Turns a selection in the file list into one copy, move or delete request, asking for the
 * destination folder first. It runs the request through the journal so it can be undone, and
 * afterwards points the folder memory at the file listed before the selection.
 */
#include "navigation/file_transfer.h"

#include "settings/folder_memory.h"
#include "navigation/file_operation_journal.h"
#include "navigation/navigation_services.h"
#include "platform/path_helpers.h"

namespace orvane {

bool TransferSelectedFiles(TransferCommand command, const FileSelection& selection,
                           NavigationServices& services, QWidget* owner) {
  if (selection.names.isEmpty() || selection.folder.isEmpty()) return false;
  FileOperationRequest request;
  for (const QByteArray& name : selection.names)
    request.sources.push_back(JoinPath(selection.folder, name));
  switch (command) {
    case TransferCommand::CopyTo:
      request.kind = FileOpKind::Copy;
      request.destination = services.prompts.PickFolder(owner, selection.folder, "Copy File to:");
      break;
    case TransferCommand::MoveTo:
      request.kind = FileOpKind::Move;
      request.destination = services.prompts.PickFolder(owner, selection.folder, "Move File to:");
      break;
    case TransferCommand::DeleteFiles:
    case TransferCommand::DeleteFilesPermanently:
      request.kind = FileOpKind::Delete;
      // Shift+Del, or a trash setting that is off, deletes permanently.
      request.toTrash = command == TransferCommand::DeleteFiles && services.deleteToTrash;
      break;
  }
  // An empty destination means the picker was cancelled.
  if (request.kind != FileOpKind::Delete && request.destination.isEmpty()) return false;
  // Taken now: the list may be rebuilt while the operation's dialogs are open.
  QByteArray previous;
  // With the first selected file at position 3, the file at 2 is taken; position 0 or -1 gives
  // none.
  if (selection.firstPosition > 0 && services.listedFiles)
    previous = services.listedFiles->FileNameAt(selection.firstPosition - 1);
  if (!RunJournaledOperation(services, owner, request)) return false;
  // A copy leaves the selection in place, so the remembered file stays as it was.
  if (command != TransferCommand::CopyTo && !previous.isEmpty() && services.folderMemory)
    services.folderMemory->setCurrentFile(selection.folder.toStdString(), previous.toStdString());
  return true;
}

}  // namespace orvane
