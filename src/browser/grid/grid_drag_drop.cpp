/*
 * Handles drag and drop for the grid. Selected files can be dragged out as a URI list. Drags over
 * a pane show a 2-pixel marker at the left edge of the cell under the pointer. On a drop, the
 * grid's own selection is rearranged to that cell.
 */
#include <QDrag>
#include <QMimeData>

#include "browser/folder_sequence.h"
#include "browser/file_list/file_selection.h"
#include "browser/grid/grid_paint_box.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "navigation/uri_list.h"

namespace orvane {

// The selected files, in list order, go out as file URLs that file managers
// and other programs accept; copy and move are offered.
void ThumbnailGridPanel::DragFilesOut() {
  // Paths are built by joining the folder and the record name, in list order.
  QList<QByteArray> paths;
  for (const FileRecord& record : sequence_.list().records())
    if (record.Selected) paths.push_back(QByteArray::fromStdString(JoinPath(sequence_.folder(), record.Name)));
  // With nothing selected, no drag starts.
  if (paths.isEmpty()) return;
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/uri-list"), EncodeUriList(paths));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // The pointer confinement is lifted first, because exec runs its own loop and the pointer must
  // be free to leave the grid.
  confinement_.Release();
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  // exec blocks until the drag ends, so the scroll-drag state is cleared only afterwards.
  dragStartY_ = lastY_ = -1;
}

void ThumbnailGridPanel::ShowDropMarker(int index, QPoint point) {
  Pane& p = pane(index);
  const ThumbGeometry& g = appearance().geometry;
  if (p.layout.columns <= 0 || g.CellWidth <= 0 || g.CellHeight <= 0) return;
  const int column = point.x() / g.CellWidth;
  const int offset = p.layout.scrollOffset;
  const int fromTop = point.y() - offset;
  // The row is rounded towards minus infinity, so points above the content get negative rows, e.g.
  // fromTop −1 gives −1, and −CellHeight−1 gives −2.
  const int row = fromTop >= 0 ? fromTop / g.CellHeight : -1 - (-fromTop - 1) / g.CellHeight;
  // The marker is 2 pixels wide at the left of the cell, in box coordinates, so the scroll offset
  // is added back.
  const QRect marker(column * g.CellWidth, offset + row * g.CellHeight, 2, g.CellHeight);
  // An unchanged marker costs no repaint while the pointer moves within a cell.
  if (p.marker == marker) return;
  p.marker = marker;
  paintBox(index)->update();
}

void ThumbnailGridPanel::HideDropMarker(int index) {
  pane(index).marker.reset();
  PaintPane(index);
}

bool ThumbnailGridPanel::DropSelectedAt(int index, QPoint point) {
  pane(index).marker.reset();
  // Without a layout there is no cell to drop on, so the drop fails.
  if (!LayoutPaneAt(index)) return false;
  const int target = ItemAt(index, point);
  // A point outside the items, or a rearrangement that fails, only repaints the pane to clear the
  // marker.
  if (target < 0 || !sequence_.RearrangeSelected(target)) {
    paintBox(index)->update();
    return false;
  }
  SetRelayoutPending();
  CurrentPane = index;
  // After a move the last selected file becomes current and is added to the selection, and both
  // panes repaint.
  ActivateItem(LastSelected(sequence_.list()), true, SelectGesture::Add);
  upperPane_->update();
  lowerPane_->update();
  return true;
}

}  // namespace orvane
