/*
 * MovableFrame turns mouse events into geometry changes. A press records the point and zone; moves
 * with the left button held ask DraggedBounds for new bounds; other moves only update the cursor.
 * SelectionFrame paints a two-tone outline and FloatingCopy stretches its picture over its whole
 * area; both add only painting and names to the shared dragging.
 */
#include "preview/editing/movable_frame.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvane {

MovableFrame::MovableFrame(bool keepAspect, QWidget* pane) : QWidget(pane), keepAspect_(keepAspect) {
  setMouseTracking(true);
  setCursor(Qt::SizeAllCursor);
}

void MovableFrame::mousePressEvent(QMouseEvent* event) {
  press_ = event->position().toPoint();
  // The zone is fixed at the press, so a drag keeps resizing the same edge after the pointer
  // leaves the grip band.
  zone_ = FrameZoneAt(size(), press_);
  dragging_ = event->button() == Qt::LeftButton;
  raise();
  emit pressed(event->button(), event->globalPosition().toPoint());
}

void MovableFrame::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pointer = event->position().toPoint();
  if (!(event->buttons() & Qt::LeftButton) || !dragging_) {
    setCursor(CursorForZone(FrameZoneAt(size(), pointer)));
    return;
  }
  // geometry() is in the pane's coordinates and press_ is in the frame's own, which stays valid
  // because the frame follows the pointer.
  const std::optional<QRect> bounds = DraggedBounds(geometry(), zone_, press_, pointer, keepAspect_);
  if (!bounds) return;
  setGeometry(*bounds);
  update();
}

void MovableFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
  emit released();
}

SelectionFrame::SelectionFrame(QWidget* pane) : MovableFrame(false, pane) {
  setObjectName(QStringLiteral("Shape_Selection"));
  setAttribute(Qt::WA_TranslucentBackground);
}

void SelectionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // One pixel in from the right and bottom, so the outline is drawn inside the widget.
  const QRect outline = rect().adjusted(0, 0, -1, -1);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawRect(outline);
  // Dots of the opposite shade, so the outline shows on dark and light parts.
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.drawRect(outline);
}

FloatingCopy::FloatingCopy(QImage picture, QWidget* pane) : MovableFrame(true, pane), picture_(std::move(picture)) {
  setObjectName(QStringLiteral("FloatingCopy"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FloatingCopy::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(rect(), picture_);
}

}  // namespace orvane
