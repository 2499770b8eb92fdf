/*
 * Slides the media control panel down from above the viewer's top edge and back up again. A 100 ms
 * timer, running from Start on, reads the pointer's screen height. DecidePanelSlide turns that
 * height and the panel's top into a direction, and Slide moves the panel one pixel per step. Tick
 * does nothing until SetPanel has given it a panel.
 */
#include "viewer/viewer_panel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QThread>
#include <QWidget>

#include "media/media_panel_skin_layout.h"

namespace orvane {
namespace {

constexpr int kTick = 100;
constexpr int kTouchesTop = 16;
constexpr int kWellBelow = 186;
constexpr int kHiddenTop = -media_panel::kHeight;
constexpr int kInPause = 8;
constexpr int kOutPause = 14;

}  // namespace

// Only a fully hidden panel slides in and only a fully shown one slides out; any top in between
// stays. A pointer at y 10 with top −kHeight gives kIn, and a pointer at 200 with top 0 gives
// kOut.
PanelSlide DecidePanelSlide(int pointerY, int panelTop) {
  if (pointerY < kTouchesTop && panelTop <= kHiddenTop) return PanelSlide::kIn;
  if (pointerY > kWellBelow && panelTop >= 0) return PanelSlide::kOut;
  return PanelSlide::kStay;
}

ViewerPanelSlider::ViewerPanelSlider(QWidget& viewer) : QObject(&viewer), viewer_(viewer) {
  timer_.setInterval(kTick);
  connect(&timer_, &QTimer::timeout, this, &ViewerPanelSlider::Tick);
}

void ViewerPanelSlider::SetPanel(QWidget* panel) {
  panel_ = panel;
  panel_->setParent(&viewer_);
  panel_->setObjectName(QStringLiteral("Panel_MediaControl"));
  Place();
  panel_->move(panel_->x(), kHiddenTop);
  panel_->show();
}

void ViewerPanelSlider::Place() {
  if (panel_) panel_->move((viewer_.width() - media_panel::kWidth) / 2, panel_->y());
}

void ViewerPanelSlider::Tick() {
  if (!panel_) return;
  // The panel is raised on each tick so the viewer's other children cannot cover it.
  panel_->raise();
  switch (DecidePanelSlide(QCursor::pos().y(), panel_->y())) {
    case PanelSlide::kIn: Slide(true); return;
    case PanelSlide::kOut: Slide(false); return;
    case PanelSlide::kStay: return;
  }
}

// Paced by fixed pauses: in at a blocking run, out letting the viewer
// answer between the steps.
void ViewerPanelSlider::Slide(bool in) {
  // Steps 0 to kHeight make kHeight + 1 positions. Sliding in ends at top 0, and sliding out ends
  // at −kHeight.
  for (int step = 0; step <= media_panel::kHeight; ++step) {
    const int top = in ? kHiddenTop + step : -step;
    panel_->move(panel_->x(), top);
    // Only even tops pause, so each slide makes about half as many pauses as it has positions.
    if (top % 2 != 0) continue;
    if (in) {
      viewer_.repaint(panel_->geometry().adjusted(0, -1, 0, 1));
      QThread::msleep(kInPause);
    } else {
      QThread::msleep(kOutPause);
      QCoreApplication::processEvents();
    }
  }
}

}  // namespace orvane
