/*
 * Gives the vertical grid splitter a painted handle: the splitter creates a PaintedHandle for each
 * handle, and each handle's paint event draws its whole rect through PaintPaneSplitter.
 */
#include "browser/grid/grid_pane_splitter.h"

#include <QPainter>
#include <QSplitterHandle>

#include "platform/draw/draw_edge.h"

namespace orvane {
namespace {

class PaintedHandle : public QSplitterHandle {
 public:
  PaintedHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintPaneSplitter(painter, rect(), palette());
  }
};

}  // namespace

GridPaneSplitter::GridPaneSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setHandleWidth(kPaneSplitterHeight);
}

QSplitterHandle* GridPaneSplitter::createHandle() { return new PaintedHandle(orientation(), this); }

void PaintPaneSplitter(QPainter& painter, const QRect& rect, const QPalette& palette) {
  painter.fillRect(rect, palette.color(QPalette::Button));
  DrawEdge(painter, rect, kRaisedOuter, kEdgeRect | kEdgeSoft, palette);
  // The ridge covers rows 4 to 7 and stops 4 pixels short of each side; QRect corners are
  // inclusive, hence the -1s.
  const QRect ridge(QPoint(4, 4), QPoint(rect.width() - 4 - 1, 8 - 1));
  DrawEdge(painter, ridge.translated(rect.topLeft()), kRaisedInner, kEdgeRect | kEdgeSoft, palette);
}

}  // namespace orvane
