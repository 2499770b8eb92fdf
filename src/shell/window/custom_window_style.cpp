/*
 * Replaces the desktop frame with a painted tab caption by filtering its window's events. It acts
 * only while it is on and the window is not minimised: then it paints, resets the mask, repaints
 * on activation and title changes, and handles the mouse. All geometry comes from the caption
 * font. captionHeight and tabWidth are derived from it, ButtonRect and EdgesAt from those, and the
 * mask and the painting use the same numbers, so a font or title change must renew the mask. A
 * press records pressed_, and a release acts on the button under it. A right click off the buttons
 * emits windowMenuRequested.
 */
#include "shell/window/custom_window_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "platform/draw/draw_edge.h"

namespace orvane {
namespace {

// The tab in the frame's blue when the window is active, grey otherwise.
const QColor kActiveTabTop(0x4a, 0x86, 0xe2);
const QColor kActiveTabBottom(0x2a, 0x64, 0xc4);
const QColor kInactiveTabTop(0xd7, 0xdd, 0xe5);
const QColor kInactiveTabBottom(0xbd, 0xc6, 0xd1);
const QColor kInactiveTabText(0x4a, 0x56, 0x65);

}  // namespace

// Parented to the window, so it lives as long as the window, and the filter sees every event the
// window receives.
CustomWindowStyle::CustomWindowStyle(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
}

QFont CustomWindowStyle::CaptionFont() const {
  QFont font = window_->font();
  font.setPointSize(9);
  font.setBold(true);
  return font;
}

// At least 18 pixels; otherwise the font's line height plus 5.
int CustomWindowStyle::captionHeight() const { return std::max(18, QFontMetrics(CaptionFont()).height() + 5); }

int CustomWindowStyle::tabWidth() const {
  return QFontMetrics(CaptionFont()).horizontalAdvance(window_->windowTitle()) + kFrameWidth + 4 * kButtonWidth + 16;
}

QRect CustomWindowStyle::ButtonRect(Button button) const {
  if (button == kNoButton) return {};
  // The buttons are right-aligned in the tab with close last: close's right edge is tabWidth minus
  // 4, and each earlier button sits one button width further left. Example: with tabWidth 200,
  // close spans x 180 to 195 and maximise x 164 to 179.
  const int right = tabWidth() - 4 - (kClose - button) * kButtonWidth;
  return QRect(right - kButtonWidth, kFrameWidth + 1, kButtonWidth, captionHeight() - 2);
}

CustomWindowStyle::Button CustomWindowStyle::ButtonAt(QPoint point) const {
  for (Button button : {kMinimise, kMaximise, kClose})
    if (ButtonRect(button).contains(point)) return button;
  return kNoButton;
}

QPolygon CustomWindowStyle::Outline() const {
  const int w = tabWidth(), a = tabHeight();
  const int width = window_->width(), height = window_->height();
  // Six corners: across the top of the tab, down to the tab's foot, out to the window's right
  // edge, then down and round the body. The area right of the tab above tabHeight lies outside the
  // outline, and the mask cuts it away.
  return QPolygon({{0, 0}, {w, 0}, {w, a}, {width, a}, {width, height}, {0, height}});
}

// A minimised window is left alone even when the style is on.
bool CustomWindowStyle::active() const { return on_ && !window_->isMinimized(); }

void CustomWindowStyle::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  // A press in progress is forgotten, so no button stays drawn down.
  pressed_ = kNoButton;
  const bool visible = window_->isVisible();
  // Changing window flags hides a Qt widget, which is why the visibility is saved above and the
  // window is shown again below.
  window_->setWindowFlag(Qt::FramelessWindowHint, on);
  window_->setMouseTracking(on);
  if (on) {
    // The margins keep the window's contents clear of the painted frame and caption.
    window_->setContentsMargins(kFrameWidth, kFrameWidth + captionHeight(), kFrameWidth, kFrameWidth);
    UpdateMask();
  } else {
    window_->setContentsMargins(0, 0, 0, 0);
    window_->clearMask();
    window_->unsetCursor();
  }
  if (visible) window_->show();
  window_->update();
}

void CustomWindowStyle::UpdateMask() { window_->setMask(QRegion(Outline())); }

Qt::Edges CustomWindowStyle::EdgesAt(QPoint point) const {
  Qt::Edges edges;
  if (point.y() < tabHeight()) return edges;  // the tab moves the window
  // The grip is two pixels wider than the frame. Example: in a window 800 wide, x below 6 is the
  // left edge and x from 794 up is the right edge.
  const int grip = kFrameWidth + 2;
  if (point.x() < grip) edges |= Qt::LeftEdge;
  if (point.x() >= window_->width() - grip) edges |= Qt::RightEdge;
  if (point.y() >= window_->height() - grip) edges |= Qt::BottomEdge;
  // A top edge exists only to the right of the tab, along the strip where the body's top frame
  // lies.
  if (point.x() >= tabWidth() && point.y() < tabHeight() + grip) edges |= Qt::TopEdge;
  return edges;
}

bool CustomWindowStyle::Press(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const Button button = ButtonAt(point);
  if (button != kNoButton) {
    // The right button over a caption button is swallowed.
    if (event->button() == Qt::LeftButton) {
      pressed_ = button;
      window_->update(ButtonRect(button));
    }
    return true;
  }
  // Presses with other buttons, outside the caption buttons, pass on to the window.
  if (event->button() != Qt::LeftButton) return false;
  QWindow* handle = window_->windowHandle();
  if (point.y() < tabHeight() && point.x() < tabWidth()) {
    // A maximised window is not moved, but the press is still consumed.
    if (handle && !window_->isMaximized()) handle->startSystemMove();
    return true;
  }
  // As with moving, a maximised window is not resized, and in that case the press falls through.
  if (const Qt::Edges edges = EdgesAt(point); edges && handle && !window_->isMaximized()) {
    handle->startSystemResize(edges);
    return true;
  }
  return false;
}

bool CustomWindowStyle::Release(QMouseEvent* event) {
  // Only a left release after a press on a button acts here. The pressed state is cleared and the
  // button is redrawn raised whatever follows.
  if (pressed_ == kNoButton || event->button() != Qt::LeftButton) return false;
  const QRect was = ButtonRect(pressed_);
  pressed_ = kNoButton;
  window_->update(was);
  // The button under the release point is the one that runs, so releasing away from every button
  // cancels the press.
  switch (ButtonAt(event->position().toPoint())) {
    case kMinimise: window_->showMinimized(); break;
    case kMaximise: window_->isMaximized() ? window_->showNormal() : window_->showMaximized(); break;
    case kClose: window_->close(); break;
    case kNoButton: break;
  }
  return true;
}

bool CustomWindowStyle::DoubleClick(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Double clicks on the buttons are swallowed so that they do not toggle maximise.
  if (ButtonAt(point) != kNoButton) return true;
  if (event->button() == Qt::LeftButton && point.y() < tabHeight() && point.x() < tabWidth()) {
    window_->isMaximized() ? window_->showNormal() : window_->showMaximized();
    return true;
  }
  return false;
}

void CustomWindowStyle::Hover(QMouseEvent* event) {
  const Qt::Edges edges = EdgesAt(event->position().toPoint());
  // The diagonals are checked first: bottom-left and top-right share one cursor, bottom-right uses
  // the other. Top-left cannot occur, because EdgesAt sets TopEdge only to the right of the tab.
  if ((edges & Qt::LeftEdge && edges & Qt::BottomEdge) || (edges & Qt::RightEdge && edges & Qt::TopEdge))
    window_->setCursor(Qt::SizeBDiagCursor);
  else if (edges & Qt::RightEdge && edges & Qt::BottomEdge)
    window_->setCursor(Qt::SizeFDiagCursor);
  else if (edges & (Qt::LeftEdge | Qt::RightEdge))
    window_->setCursor(Qt::SizeHorCursor);
  else if (edges & (Qt::TopEdge | Qt::BottomEdge))
    window_->setCursor(Qt::SizeVerCursor);
  else
    window_->unsetCursor();
}

bool CustomWindowStyle::eventFilter(QObject* watched, QEvent* event) {
  // Every event passes through untouched while the style is off or the window is minimised.
  if (watched != window_ || !active()) return false;
  switch (event->type()) {
    // The frame is painted first, and the event still goes on to the window.
    case QEvent::Paint: Paint(); return false;
    case QEvent::Resize: UpdateMask(); return false;
    case QEvent::WindowActivate:
    // Only the tab changes with activation, so only the tab and the two rows below it are
    // repainted.
    case QEvent::WindowDeactivate: window_->update(QRect(0, 0, tabWidth(), tabHeight() + 2)); return false;
    case QEvent::WindowTitleChange:
    // A title or font change alters tabWidth, so the mask and the whole painting are redone.
    case QEvent::FontChange: UpdateMask(); window_->update(); return false;
    case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return DoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      // Cursor shapes change only when no mouse button is held, so a drag in progress keeps its
      // cursor.
      if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) Hover(static_cast<QMouseEvent*>(event));
      return false;
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      // Right clicks on the caption buttons are swallowed without a menu.
      if (ButtonAt(menu->pos()) == kNoButton) emit windowMenuRequested(menu->globalPos());
      return true;
    }
    default: return false;
  }
}

void CustomWindowStyle::Paint() {
  QPainter p(window_);
  const QPalette& palette = window_->palette();
  const int w = tabWidth(), a = tabHeight(), c = captionHeight();
  const int width = window_->width(), height = window_->height();

  // The frame around the body, then the tab.
  p.fillRect(QRect(0, a, width, height - a), palette.color(QPalette::Button));
  // The body's frame is drawn without its top edge here. The top edge is drawn only from two
  // pixels inside the tab's right side, so the tab joins the body without a line between them.
  DrawEdge(p, QRect(0, a, width, height - a), kEdgeRaised, kEdgeLeft | kEdgeRight | kEdgeBottom, palette);
  DrawEdge(p, QRect(w - 2, a, width - w + 2, height - a), kEdgeRaised, kEdgeTop, palette);

  const bool activeWindow = window_->isActiveWindow();
  QLinearGradient caption(0, 0, 0, a);
  caption.setColorAt(0, activeWindow ? kActiveTabTop : kInactiveTabTop);
  caption.setColorAt(1, activeWindow ? kActiveTabBottom : kInactiveTabBottom);
  // The gradient runs one row past the tab and the tab's edge two rows, covering the start of the
  // body frame beneath them.
  p.fillRect(QRect(0, 0, w, a + 1), caption);
  DrawEdge(p, QRect(0, 0, w, a + 2), kEdgeRaised, kEdgeLeft | kEdgeTop | kEdgeRight, palette);

  p.setFont(CaptionFont());
  p.setPen(activeWindow ? Qt::white : kInactiveTabText);
  // The title's box ends four button widths short of the tab's width, leaving room for the
  // buttons.
  p.drawText(QRect(kFrameWidth + 4, kFrameWidth, w - 4 * kButtonWidth - kFrameWidth, c),
             Qt::AlignLeft | Qt::AlignVCenter, window_->windowTitle());

  for (Button button : {kMinimise, kMaximise, kClose}) {
    const QRect box = ButtonRect(button);
    const bool down = pressed_ == button;
    DrawEdge(p, box, down ? kEdgeSunken : kEdgeRaised, kEdgeRect | kEdgeMiddle, palette);
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    // The sign is inset 4 pixels and shifts one pixel down and to the right while pressed,
    // following the sunken box.
    const QRect sign = box.adjusted(4, 4, -4, -4).translated(shift);
    const QColor ink = palette.color(QPalette::ButtonText);
    switch (button) {
      // Minimise is a two-pixel bar at the sign's foot, maximise is an outline with a two-pixel
      // top, and close is a small raised square.
      case kMinimise: p.fillRect(QRect(sign.left(), sign.bottom() - 1, sign.width(), 2), ink); break;
      case kMaximise:
        p.fillRect(QRect(sign.left(), sign.top(), sign.width(), 2), ink);
        p.fillRect(QRect(sign.left(), sign.top(), 1, sign.height()), ink);
        p.fillRect(QRect(sign.right(), sign.top(), 1, sign.height()), ink);
        p.fillRect(QRect(sign.left(), sign.bottom(), sign.width(), 1), ink);
        break;
      case kClose: DrawEdge(p, sign, kEdgeRaised, kEdgeRect | kEdgeMiddle, palette); break;
      case kNoButton: break;
    }
  }
}

}  // namespace orvane
