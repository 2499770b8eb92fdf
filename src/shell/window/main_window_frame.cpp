// What the window shows in its frame for the parts that fill it: the folder
// caption in the top band and the folder tree in the folder pane.

#include "shell/window/frame_parts.h"
#include "shell/window/main_window.h"
#include "shell/window/top_band.h"

namespace orvane {

void MainWindow::SetFolderCaption(const QString& text) { topBand_->SetCaption(text); }

void MainWindow::SetFolderTree(QWidget* tree) { folderPane_->SetTree(tree); }

}  // namespace orvane
