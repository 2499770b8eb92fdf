/*
 * A bar widget that resizes one pane of an AlignLayout by dragging. A left press records the
 * pointer's position along the drag axis, the pane's extent and the limits. Each later move sets
 * the extent from those start values, clamps it, writes it to the layout, activates the layout and
 * emits moved. The axis and the cursor come from the pane's side, read from the layout at each
 * use, and a left release ends the drag.
 */
#include "shell/window/pane_splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/draw/draw_edge.h"

namespace orvane {

PaneSplitter::PaneSplitter(AlignLayout& layout, QWidget* pane, QWidget* parent)
    : QWidget(parent), layout_(layout), pane_(pane) {
  updateCursor();
}

// A pane on the left or right means the bar is dragged along x; top and bottom panes drag along y.
bool PaneSplitter::acrossWidth() const {
  const AlignLayout::Side side = layout_.side(pane_);
  return side == AlignLayout::Side::Left || side == AlignLayout::Side::Right;
}

void PaneSplitter::updateCursor() { setCursor(acrossWidth() ? Qt::SplitHCursor : Qt::SplitVCursor); }

bool PaneSplitter::event(QEvent* event) {
  // The side may change with the layout; the cursor follows at the next visit.
  if (event->type() == QEvent::Enter) updateCursor();
  return QWidget::event(event);
}

void PaneSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintSplitterBar(painter, rect(), acrossWidth(), palette());
}

void PaneSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  const QPoint global = event->globalPosition().toPoint();
  startPointer_ = acrossWidth() ? global.x() : global.y();
  startExtent_ = layout_.extent(pane_);
  // Without a limits callback, the extent may range from 1 to 1 << 20 (1048576).
  dragLimits_ = limits_ ? limits_() : std::pair{1, 1 << 20};
}

void PaneSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint global = event->globalPosition().toPoint();
  // The delta is measured from the press, not from the last move, so move events that are skipped
  // or coalesced lose nothing.
  const int delta = (acrossWidth() ? global.x() : global.y()) - startPointer_;
  const AlignLayout::Side side = layout_.side(pane_);
  // Right and bottom panes grow as the bar moves towards the window's middle.
  const int signedDelta = side == AlignLayout::Side::Right || side == AlignLayout::Side::Bottom ? -delta : delta;
  const auto [lowest, highest] = dragLimits_;
  // If lowest exceeds highest, the outer max makes lowest win.
  const int extent = std::max(std::min(startExtent_ + signedDelta, highest), lowest);
  // Moves that stay clamped or change nothing emit no moved signal and do no relayout.
  if (extent == layout_.extent(pane_)) return;
  layout_.setExtent(pane_, extent);
  layout_.activate();
  emit moved(extent);
}

void PaneSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void PaintSplitterBar(QPainter& painter, const QRect& rect, bool acrossWidth, const QPalette& palette) {
  painter.fillRect(rect, kSplitterColour);
  DrawEdge(painter, rect, kRaisedInner, kEdgeRect | kEdgeSoft, palette);
  const int w = rect.width(), h = rect.height();
  // QRect(QPoint, QPoint) is inclusive, hence the extra -1. Example for an 8 × 100 bar across the
  // width: the ridge runs (3,3)-(5,96), which is 3 px wide and 94 px tall.
  const QRect ridge = acrossWidth ? QRect(QPoint(3, 3), QPoint(w - 2 - 1, h - 3 - 1))
                                  : QRect(QPoint(3, 3), QPoint(w - 3 - 1, h - 2 - 1));
  // The ridge is computed in bar-local coordinates, then shifted to rect's position.
  DrawEdge(painter, ridge.translated(rect.topLeft()), kRaisedOuter, kEdgeRect | kEdgeSoft, palette);
}

}  // namespace orvane
