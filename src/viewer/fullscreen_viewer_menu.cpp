// The viewer's context menu, pointer and wallpaper: what a person reaches
// with the mouse besides stepping and panning.

#include "viewer/fullscreen_viewer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

#include "platform/shell_folders.h"
#include "skins/program_cursors.h"
#include "viewer/viewer_host.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_wallpaper.h"

namespace orvane {

void FullscreenViewer::ConnectMenu() {
  ViewerContextMenu& m = *menu_;
  connect(m.menu(), &QMenu::aboutToShow, this, &FullscreenViewer::ShowMenuState);
  connect(m.mPrev_ShowSlide, &QAction::triggered, this, &FullscreenViewer::ShowSlides);
  connect(m.mPrev_ShowMosaic, &QAction::triggered, this, &FullscreenViewer::ShowMosaic);
  connect(m.mPrev_StartStop, &QAction::triggered, this, &FullscreenViewer::ToggleSlideShow);
  connect(m.mPrev_Next, &QAction::triggered, this, [this] { StepViewer(true); });
  connect(m.mPrev_Last, &QAction::triggered, this, [this] { StepViewer(false); });
  const struct {
    QAction* item;
    PreviewFit fit;
  } fits[] = {{m.mPrev_FitN, PreviewFit::kNone},
              {m.mPrev_FitA, PreviewFit::kAuto},
              {m.mPrev_FitW, PreviewFit::kWidth},
              {m.mPrev_FitH, PreviewFit::kHeight}};
  for (const auto& [item, fit] : fits) connect(item, &QAction::triggered, this, [this, fit] { SetFit(fit); });
  connect(m.SaveasWallpaper1, &QAction::triggered, this, &FullscreenViewer::SetAsWallpaper);
  connect(m.mPrev_Delete, &QAction::triggered, this, [this] { host_.DeleteSelectedFiles(); });
  connect(m.mPrev_Exit, &QAction::triggered, this, &FullscreenViewer::CloseViewer);
}

void FullscreenViewer::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse opens the menu when the right button comes up, after any
  // wheel zoom it was held for; the menu key opens it at once.
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) PopupMenu(event->globalPos());
}

void FullscreenViewer::PopupMenu(QPoint pointer) {
  if (eatNextPopup_) {
    eatNextPopup_ = false;
    return;
  }
  menu_->Popup(pointer, host_.IsMediaItem(position_.current));
}

// The preview pane's own commands change the shared fit too, so the
// checks are read from the state whenever the menu opens.
void FullscreenViewer::ShowMenuState() { menu_->ShowState(mosaic_, slideShowRunning(), view_.FitMode); }

void FullscreenViewer::ShowItemInfo() {
  const ViewerItemInfo info = host_.ItemInfo(position_.current);
  menu_->ShowItemInfo(info.name, info.name + QStringLiteral(",  ") + info.typeName + QStringLiteral(",  ") +
                                     QString::number(info.width) + QStringLiteral(" x ") +
                                     QString::number(info.height) + QStringLiteral(" - ") +
                                     QString::number(info.bits));
}

void FullscreenViewer::SampleIdlePointer() {
  if (!isVisible()) return;
  if (idle_.Sample(QCursor::pos().x())) setCursor(Qt::BlankCursor);
}

void FullscreenViewer::ShowWheelCursor() {
  switch (wheelCursor_) {
    case WheelCursor::kStep: setCursor(LoadProgramCursor(ProgramCursor::HandMove)); return;
    case WheelCursor::kScrollVertical: setCursor(Qt::SplitVCursor); return;
    case WheelCursor::kScrollHorizontal: setCursor(Qt::SplitHCursor); return;
  }
}

void FullscreenViewer::SetAsWallpaper() {
  SetDesktopWallpaper(grab().toImage(), QStringLiteral("Orvane-Wallpaper01.bmp"), this);
}

}  // namespace orvane
