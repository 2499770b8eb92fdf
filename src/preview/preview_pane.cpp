/*
 * Shows the current list item's picture through the shared PreviewDrawer and reads the next JPEG
 * ahead in the direction of travel. Files are loaded from a queued call rather than inside a
 * paint. Mouse drags add DragX/DragY on top of PanX/PanY and fold them in on release, with the
 * pointer held inside DragConfinement. The wheel and arrow keys go to the PreviewScroller. Menu
 * choices, digit keys and zoom steps change the shared view values, then repaint and publish the
 * fit mode and zoom caption as signals.
 */
#include "preview/preview_pane.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "imaging/file_extension.h"
#include "preview/monitor_at_point.h"
#include "preview/preview_drag.h"
#include "preview/preview_drawer.h"
#include "preview/preview_host.h"
#include "preview/preview_menus.h"
#include "preview/preview_scroll.h"
#include "preview/preview_status.h"
#include "preview/transition_animation.h"
#include "preview/zoom_steps.h"

namespace orvane {
namespace {

// These are the scroll steps per wheel notch and per arrow key press.
constexpr int kWheelStep = 3;
constexpr int kArrowStep = 1;

bool IsArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

PreviewPane::PreviewPane(PreviewViewState& view, PreviewDrawer& drawer, PreviewHost& host, QWidget* parent)
    : QWidget(parent), view_(view), drawer_(drawer), host_(host) {
  setObjectName(QStringLiteral("GDI_View"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  // The right button's release opens the context menu in OnRightButton instead.
  setContextMenuPolicy(Qt::PreventContextMenu);
  menus_ = new PreviewMenus(view_, this);
  scroller_ = new PreviewScroller(view_, this);
  reveal_ = new TransitionAnimation(*this);
  // The drawer repaints this pane when a full size arrives.
  drawer_.AddViewer(this);
  connect(menus_, &PreviewMenus::fitChosen, this, &PreviewPane::mPrev_FitNClick);
  connect(menus_, &PreviewMenus::zoomChosen, this, &PreviewPane::MenuZoom_Actions);
  connect(menus_, &PreviewMenus::zoomOptionChosen, this, &PreviewPane::MenuZoom_Options);
}

PreviewPane::~PreviewPane() = default;

std::string PreviewPane::CurrentPath() const {
  const int index = host_.CurrentIndex();
  return index < 0 ? std::string() : host_.ItemPath(index);
}

void PreviewPane::Report(const PreviewLoad& load) {
  if (load.error && load.errorShown) {
    host_.ShowError(QString::fromUtf8(ImagingErrorText(*load.error)));
  }
  if (load.newPicture) emit newPictureShown();
}

void PreviewPane::ShowPreviewItem(int index) {
  // When the pane is not drawn, only the pan is reset.
  if (host_.ViewerShowing() || !parentWidget() || !parentWidget()->isVisible()) {
    view_.ResetPan();
    return;
  }
  // The frame shown is captured before the load, so a reveal can start from it.
  if (drawer_.RevealsNewPictures() && host_.ItemPath(index) != view_.LastDrawnName) reveal_->CaptureShown();
  view_.ResetPan();
  // The direction of travel picks which neighbour ReadAhead reads.
  forward_ = index >= shownIndex_;
  shownIndex_ = index;
  const PreviewLoad load = drawer_.LoadPreviewPicture(host_.ItemPath(index), size());
  repaint();
  Report(load);
}

void PreviewPane::LoadCurrentItem() {
  // This is cleared first, so a later paint may queue the next load.
  loadQueued_ = false;
  const std::string path = CurrentPath();
  if (path.empty() || path == view_.LastDrawnName || host_.VideoInPane()) return;
  if (drawer_.RevealsNewPictures()) reveal_->CaptureShown();
  const PreviewLoad load = drawer_.LoadPreviewPicture(path, size());
  update();
  Report(load);
}

void PreviewPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  OnPaintBoxPaint(painter);
}

void PreviewPane::OnPaintBoxPaint(QPainter& painter) {
  // A reveal that paints takes the whole frame.
  if (reveal_->Paint(painter)) return;
  const std::string path = CurrentPath();
  if (!path.empty() && !host_.VideoInPane()) {
    // Files are read outside paint events: a paint that finds another item
    // current draws what is held and has the new file loaded right after.
    if (path != view_.LastDrawnName && !loadQueued_) {
      loadQueued_ = true;
      // The zero timer runs the load once control returns to the event loop, after this paint.
      QTimer::singleShot(0, this, &PreviewPane::LoadCurrentItem);
    }
    // The box's left and top carry the settled pan plus the drag in progress.
    const QRect box(view_.PanX + view_.DragX, view_.PanY + view_.DragY, width(), height());
    drawer_.DrawHeldPicture(painter, box, 1.0, reveal_);
    ReadAhead();
  } else {
    painter.fillRect(rect(), drawer_.look().background);
  }
  // The view keeps the pane's size as of the last paint.
  view_.PaneWidth = width();
  view_.PaneHeight = height();
  PublishZoomText(false);
  ShowDragCursor();
}

void PreviewPane::ReadAhead() {
  if (reveal_->running() || host_.ViewerShowing() || view_.LastDrawnName != CurrentPath()) return;
  // For example, moving forward from item 4 reads item 5. An index past the list gives an empty
  // path, which the drawer ignores.
  const std::string next = host_.ItemPath(host_.CurrentIndex() + (forward_ ? 1 : -1));
  // Camera photos are what take long; media files are left to playback.
  const std::string ext = LowerExtension(next);
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jfif") drawer_.ReadAhead(next, size());
}

QString PreviewPane::ZoomText() const { return ZoomCaption(view_.ZoomFactor); }

void PreviewPane::PublishZoomText(bool always) {
  const QString text = ZoomText();
  if (!always && text == zoomText_) return;
  zoomText_ = text;
  emit zoomTextChanged(text);
}

void PreviewPane::ShowDragCursor() {
  const bool draggable = drawer_.HasPicture() && (view_.ScaledWidth > width() || view_.ScaledHeight > height());
  const Qt::CursorShape shape = dragging_ ? Qt::ClosedHandCursor : draggable ? Qt::OpenHandCursor : Qt::ArrowCursor;
  if (cursor().shape() != shape) setCursor(shape);
}

void PreviewPane::ZoomIn() {
  if (!drawer_.HasPicture()) return;
  StepZoomIn(view_);
  menus_->ShowViewState();
  emit fitModeChanged(view_.FitMode);
  repaint();
  PublishZoomText(true);
}

void PreviewPane::ZoomOut() {
  if (!drawer_.HasPicture()) return;
  StepZoomOut(view_);
  menus_->ShowViewState();
  emit fitModeChanged(view_.FitMode);
  repaint();
  PublishZoomText(true);
}

void PreviewPane::ZoomToDigit(int digit) {
  if (!drawer_.HasPicture() || digit < 0 || digit > 9) return;
  if (digit == 0) {
    // The fit works the zoom out again.
    view_.ZoomFactor = 0;
    view_.FitMode = PreviewFit::kAuto;
  } else {
    // Digits 1 to 9 set that zoom at no fit; 3 gives 3x.
    view_.ZoomFactor = digit;
    view_.FitMode = PreviewFit::kNone;
  }
  menus_->ShowViewState();
  emit fitModeChanged(view_.FitMode);
  ViewChanged();
}

void PreviewPane::mPrev_FitNClick(PreviewFit fit) {
  view_.FitMode = fit;
  // Actual Size starts from zoom 1, while the other fits leave the zoom to the fit.
  if (fit == PreviewFit::kNone) view_.ZoomFactor = 1.0;
  menus_->ShowViewState();
  emit fitModeChanged(fit);
  ViewChanged();
}

void PreviewPane::MenuZoom_Actions(int tag) {
  // For example, tag 250 gives a zoom of 0.25.
  view_.ZoomFactor = tag / 1000.0;
  view_.FitMode = PreviewFit::kNone;
  menus_->ShowViewState();
  emit fitModeChanged(view_.FitMode);
  ViewChanged();
}

void PreviewPane::MenuZoom_Options(bool linear) {
  view_.LinearZoom = linear;
  menus_->ShowViewState();
}

void PreviewPane::ViewChanged() {
  // When the fullscreen viewer shows a picture it takes the change, and the pane is not repainted.
  if (!host_.RedrawViewer()) repaint();
  PublishZoomText(false);
}

void PreviewPane::ScrollPreview(bool vertical, QWidget* target, bool animated, int step) {
  scroller_->ScrollPreview(vertical, target, animated, step);
}

void PreviewPane::PreviewWheel(int notches, bool rightButtonHeld) {
  if (notches == 0) return;
  // Turning the wheel with the right button held keeps the release from opening the context menu.
  if (rightButtonHeld) rightButtonWheeled_ = true;
  // The bare wheel scrolls vertically and, with the right button held, horizontally; one notch is
  // three steps.
  ScrollPreview(!rightButtonHeld, this, true, notches * kWheelStep);
}

bool PreviewPane::PreviewArrowKey(int key, bool pressed) {
  if (!IsArrowKey(key)) return false;
  if (!pressed) {
    // A release sends a zero horizontal step, whichever arrow it was.
    ScrollPreview(false, this, false, 0);
    return true;
  }
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  // Left and Up give a positive step, Right and Down a negative one.
  const int step = key == Qt::Key_Left || key == Qt::Key_Up ? kArrowStep : -kArrowStep;
  ScrollPreview(vertical, this, false, step);
  return true;
}

void PreviewPane::mousePressEvent(QMouseEvent* event) {
  OnRightButton(event);
  OnPaintBoxMouseDown(event);
}
void PreviewPane::mouseMoveEvent(QMouseEvent* event) { OnPaintBoxMouseMove(event); }
void PreviewPane::mouseReleaseEvent(QMouseEvent* event) {
  OnRightButton(event);
  OnPaintBoxMouseUp(event);
}

void PreviewPane::OnRightButton(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  if (event->type() == QEvent::MouseButtonPress) {
    // A new right press starts with no wheel turn seen.
    rightButtonWheeled_ = false;
  } else if (!rightButtonWheeled_) {
    menus_->Menu_PreviewContext->popup(event->globalPosition().toPoint());
  }
}

void PreviewPane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void PreviewPane::OnPaintBoxMouseDown(QMouseEvent* event) {
  // A drag starts only with the left button alone, and not while a video plays fullscreen.
  if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || host_.VideoFullscreen()) return;
  // Focus is taken only when the window is active.
  if (window()->isActiveWindow()) setFocus(Qt::MouseFocusReason);
  pressPosition_ = event->globalPosition().toPoint();
  if (!host_.MediaActive()) {
    QRect area = DragConfinement(pressPosition_, view_, size());
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The confinement is clipped to the screen the press is on.
    if (!screens.isEmpty()) area &= screens[MonitorAtPoint(pressPosition_)]->geometry();
    // An area that does not hold the press point, such as an empty one, confines nothing.
    if (area.contains(pressPosition_)) confinement_.Confine(area);
  }
  dragging_ = true;
  ShowDragCursor();
}

void PreviewPane::OnPaintBoxMouseMove(QMouseEvent* event) {
  // A move without the left button held releases the confinement, even while dragging_ is still
  // set.
  if (!(event->buttons() & Qt::LeftButton)) {
    confinement_.Release();
    return;
  }
  if (!dragging_) return;
  // Follow gives the position as confined, and the drag is measured from the press point.
  const QPoint position = confinement_.Follow(event->globalPosition().toPoint());
  view_.DragX = position.x() - pressPosition_.x();
  view_.DragY = position.y() - pressPosition_.y();
  repaint();
}

void PreviewPane::OnPaintBoxMouseUp(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  confinement_.Release();
  dragging_ = false;
  // The drag is folded into the pan, so the next drag starts from where this one left the picture.
  view_.PanX += view_.DragX;
  view_.PanY += view_.DragY;
  view_.DragX = view_.DragY = 0;
  update();
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Only the sign counts: a delta of 240 is still one notch.
  PreviewWheel(delta > 0 ? 1 : delta < 0 ? -1 : 0, event->buttons() & Qt::RightButton);
  event->accept();
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
  if (PreviewArrowKey(event->key(), true)) return;
  const int key = event->key();
  // Digits count with the keypad modifier but with no other.
  if (key >= Qt::Key_0 && key <= Qt::Key_9 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    ZoomToDigit(key - Qt::Key_0);
    return;
  }
  QWidget::keyPressEvent(event);
}

void PreviewPane::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated releases are ignored, so a held arrow key keeps scrolling.
  if (IsArrowKey(event->key()) && !event->isAutoRepeat()) {
    PreviewArrowKey(event->key(), false);
    return;
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace orvane
