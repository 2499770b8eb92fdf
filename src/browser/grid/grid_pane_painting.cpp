#include <QPainter>

#include <cstdlib>

#include "browser/folder_sequence.h"
#include "browser/grid/thumbnail_grid_panel.h"

namespace orvane {

void ThumbnailGridPanel::PaintPane(int index) {
  pane(index).card = QImage();
  paintBox(index)->repaint();
}

void ThumbnailGridPanel::PicThumbsPaint(int index, QPainter& painter) {
  QWidget* box = paintBox(index);
  const GridAppearance& look = appearance();
  const ThumbGeometry& g = look.geometry;
  const FileList& list = sequence_.list();
  Pane& p = pane(index);
  const auto background = [&] {
    painter.fillRect(box->rect(), look.back);
    CurrentPane = 0;
  };
  if (index == 1 && box->height() <= g.FrameHeight) return background();
  if (GridNotReady || list.empty()) return background();
  if (!LayoutPaneAt(index)) return background();

  const CellMetrics cell{g.CellWidth, g.CellHeight};
  // A resized pane keeps its focus item in view. Scrolling by pixels changes
  // the number of visible rows too, and must not pull the grid back to it.
  if (p.layout.columns != p.paintedColumns || box->height() != p.paintedHeight) {
    p.relayoutPending = true;
    ScrollPaneToItem(index, p.layout.focusItem, false);
    if (!LayoutPaneAt(index)) return background();
    p.paintedColumns = p.layout.columns;
    p.paintedHeight = box->height();
    p.strip.setRow(FirstVisibleRow(p.layout, cell));
  }

  const int r = FirstVisibleRow(p.layout, cell);
  const int columns = p.layout.columns;
  const bool finished = sequence_.buffer() && !sequence_.workerRunning();
  const StripSource source{list, sequence_.buffer(), renderer_, finished};
  // Cells whose thumbnails never came get their "no picture" look once the worker is done.
  if (finished && !p.builtFinished) p.relayoutPending = true;
  if (p.relayoutPending) {
    p.builtFinished = finished;
    p.strip.Rebuild(r, columns, source);
    // Without thumbnails yet the strip is rebuilt on a later paint.
    if (p.strip.exists()) p.relayoutPending = false;
  }
  if (!p.strip.exists()) return background();

  const int capacity = p.strip.capacity();
  const int moved = r - p.strip.row();
  if (std::abs(moved) > 1) p.strip.RenderCells(0, capacity, r, columns, source);
  else if (moved != 0) p.strip.Shift(moved * columns);
  p.composer.Compose(painter, box->width(), box->height(), p.layout, r, p.strip, list, renderer_,
                     host_.CellVideoIndex());
  // The row that came in lies outside the visible part, so it is rendered
  // after composing.
  if (moved == 1) p.strip.RenderCells(capacity - columns, capacity, r, columns, source);
  if (moved == -1) p.strip.RenderCells(0, columns, r, columns, source);
  p.strip.setRow(r);

  if (!p.card.isNull()) painter.drawImage(0, 0, p.card);
  if (p.marker) painter.fillRect(*p.marker, QColor(0, 200, 0));
  CurrentPane = 0;
}

}  // namespace orvane
