// The tool bar's buttons that the window runs itself (the layout menu and the
// pane toggles); the other commands go out through toolBarCommand.

#include <QAction>
#include <QFrame>

#include "media/panel_tool_bar_control.h"
#include "media/top_bar_skin_layout.h"
#include "shell/window/layout_menu.h"
#include "shell/window/main_window.h"
#include "shell/window/top_band.h"

namespace orvane {
namespace {

constexpr int kLayoutMenuButton = 16;
constexpr int kTitleMenuTop = 20;

}  // namespace

void MainWindow::RunToolBarButton(int button) {
  const LayoutMenu& menu = *layoutMenu_;
  switch (button) {
    case kLayoutMenuButton:
      PopupLayoutMenu(QPoint(topBand_->toolBar().ButtonRect(button).left(), kTitleMenuTop));
      return;
    case top_bar::kToggleFolder: TogglePane(menu.showFolderAction, true); return;
    case top_bar::kTogglePreview:
      // One of the preview and the thumbnails stays shown.
      TogglePane(menu.showPreviewAction, !thumbnailPane_->isHidden());
      return;
    case top_bar::kToggleThumbnails: TogglePane(menu.showThumbnailsAction, !previewPane_->isHidden()); return;
    default: emit toolBarCommand(button);
  }
}

void MainWindow::TogglePane(QAction* check, bool allowed) {
  if (check->isChecked() && !allowed) return;
  check->setChecked(!check->isChecked());
  const LayoutMenu& menu = *layoutMenu_;
  ApplyLayout(check == menu.showFolderAction    ? LayoutComponent::ShowFolder
              : check == menu.showPreviewAction ? LayoutComponent::ShowPreview
                                                     : LayoutComponent::ShowThumbnails);
}

void MainWindow::PopupLayoutMenu(QPoint clientPoint) {
  layoutMenu_->popup(clientArea_->mapToGlobal(clientPoint));
}

}  // namespace orvane
