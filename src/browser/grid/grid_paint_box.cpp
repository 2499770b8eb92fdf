/*
 * Forwards one pane's Qt events to the panel with its pane number. Drags are always accepted as
 * copies, and the panel decides what a drop does.
 */
#include "browser/grid/grid_paint_box.h"

#include <QDragEnterEvent>
#include <QPainter>

#include "browser/grid/thumbnail_grid_panel.h"

namespace orvane {

GridPaintBox::GridPaintBox(ThumbnailGridPanel& panel, int pane, QWidget* parent)
    : QWidget(parent), panel_(panel), pane_(pane) {
  // Every pixel is painted by the grid: no erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking sends moves without buttons too, which the cursor and name hint need.
  setMouseTracking(true);
  setAcceptDrops(true);
  // A minimum of 1 pixel keeps the box from shrinking to zero height.
  setMinimumHeight(1);
}

void GridPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  panel_.PicThumbsPaint(pane_, painter);
}

void GridPaintBox::mousePressEvent(QMouseEvent* event) { panel_.PicThumbsMouseDown(pane_, event); }
void GridPaintBox::mouseMoveEvent(QMouseEvent* event) { panel_.PicThumbsMouseMove(pane_, event); }
void GridPaintBox::mouseReleaseEvent(QMouseEvent* event) { panel_.PicThumbsMouseUp(pane_, event); }
void GridPaintBox::wheelEvent(QWheelEvent* event) { panel_.PicThumbsWheel(pane_, event); }

void GridPaintBox::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag is accepted as a copy, so the marker shows whatever is dragged.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void GridPaintBox::dragMoveEvent(QDragMoveEvent* event) {
  panel_.ShowDropMarker(pane_, event->position().toPoint());
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// Leaving hides the marker, because no drop will come.
void GridPaintBox::dragLeaveEvent(QDragLeaveEvent*) { panel_.HideDropMarker(pane_); }

void GridPaintBox::dropEvent(QDropEvent* event) {
  // Whatever is dropped, the grid's selected files are what moves.
  panel_.DropSelectedAt(pane_, event->position().toPoint());
  // The drop is reported as a copy even when the rearrangement fails.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace orvane
