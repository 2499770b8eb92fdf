#pragma once

#include <QByteArray>
#include <QList>

class QWidget;

namespace orvane {

struct NavigationServices;

// The file commands for the files selected in the grid.
// DeleteFiles moves to the Trash or deletes as the setting says; Shift+Del
// deletes permanently.
enum class TransferCommand { CopyTo, MoveTo, DeleteFiles, DeleteFilesPermanently };

// The selected files of the shown folder, as the file list hands them over.
struct FileSelection {
  QByteArray folder;        // the shown folder (NodePath of the tree's selection)
  QList<QByteArray> names;  // the selected files, in list order
  int firstPosition = -1;   // list position of the first selected file
};

// "Copy To...", "Move To..." and "&Delete Files". After a move or a delete
// the file listed just before the first selected one becomes the folder's
// remembered file, so it is current when the list is rebuilt. `owner` is the
// window the dialogs belong to: the fullscreen viewer, when it is shown, hands
// its own current file here for its "Delete". What ran is noted for an undo.
// Returns whether the operation ran to its end.
bool TransferSelectedFiles(TransferCommand command, const FileSelection& selection,
                           NavigationServices& services, QWidget* owner);

}  // namespace orvane
