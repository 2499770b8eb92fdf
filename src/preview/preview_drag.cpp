#include "preview/preview_drag.h"

namespace orvane {
namespace {

// The pointer's range along one axis: the origin may move from pane - scaled
// up to 0.
void AxisRange(int pointer, int pane, int scaled, int origin, int& low, int& high) {
  if (scaled > pane) {
    low = pointer + pane - scaled - origin;
    high = pointer - origin;
  } else {
    low = high = pointer;
  }
}

}  // namespace

QRect DragConfinement(QPoint pointer, const PreviewViewState& view, QSize pane) {
  int left = 0, right = 0, top = 0, bottom = 0;
  AxisRange(pointer.x(), pane.width(), view.ScaledWidth, view.PictureOriginX, left, right);
  AxisRange(pointer.y(), pane.height(), view.ScaledHeight, view.PictureOriginY, top, bottom);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace orvane
