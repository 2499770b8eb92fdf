// The tool bar of the top band: hovering, pressing and releasing its buttons,
// their hints, and the layout commands it runs itself; the other commands
// go out through toolBarCommand.

#include <QAction>
#include <QFrame>
#include <QMouseEvent>
#include <QToolTip>

#include "media/panel_tool_bar_control.h"
#include "media/top_bar_skin_layout.h"
#include "shell/window/layout_menu.h"
#include "shell/window/main_window.h"

namespace orvane {
namespace {

constexpr int kToolBarMouseRows = 88;
constexpr int kLayoutMenuButton = 16;
constexpr int kTitleMenuTop = 20;

}  // namespace

void MainWindow::ToolBarLeave() {
  hoveredButton_ = -1;
  QToolTip::hideText();
  RepaintTopBand(toolBar_->ClearHot());
}

void MainWindow::ToolBarMouse(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseMove && point.y() >= kToolBarMouseRows) {
    if (hoveredButton_ >= 0) ToolBarLeave();
    clientArea_->unsetCursor();
    return;
  }
  const ToolBarControl::Hit hit = toolBar_->HitTest(point);
  if (hit.index < 0) {
    clientArea_->unsetCursor();
    ToolBarLeave();
    return;
  }
  clientArea_->setCursor(Qt::PointingHandCursor);
  if (hit.index != hoveredButton_) {
    QToolTip::hideText();
    hoveredButton_ = hit.index;
    const QString hint = toolBar_->ButtonHint(hit.index);
    if (!hint.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), hint, clientArea_, hit.rect);
  }
  const bool leftOnly = type != QEvent::MouseButtonRelease && event->buttons() == Qt::LeftButton;
  const bool toggle = hit.index >= top_bar::kToggleFolder;
  if (hit.index < top_bar::kFirstTitleButton) {
    RepaintTopBand(toolBar_->HotTrack(leftOnly, point));
  } else if (toggle && type == QEvent::MouseButtonPress && leftOnly) {
    RepaintTopBand(toolBar_->HotTrack(false, point));
  }
  if (type == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
    if (toggle) RepaintTopBand(toolBar_->ClearHot());
    RunToolBarButton(hit.index);
  }
}

void MainWindow::RunToolBarButton(int button) {
  const LayoutMenu& menu = *layoutMenu_;
  switch (button) {
    case kLayoutMenuButton:
      PopupLayoutMenu(QPoint(toolBar_->ButtonRect(button).left(), kTitleMenuTop));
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
