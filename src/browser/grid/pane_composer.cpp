/*
 * Draws one pane by copying cell images out of the pane's strip and adjusting each copy to its
 * record's state before it reaches the pane. The first visible row sits two rows into the strip.
 * The highlighted_ buffer holds one cell between calls, so it is reallocated only when the cell
 * size changes.
 */
#include "browser/grid/pane_composer.h"

#include <QPainter>

#include "browser/grid/cell_renderer.h"
#include "browser/grid/cell_strip.h"
#include "browser/file_list/media_kinds.h"

namespace orvane {

void PaneComposer::Compose(QPainter& pane, int paneWidth, int paneHeight, const PaneLayout& layout, int firstRow,
                           const CellStrip& strip, const FileList& list, const CellRenderer& renderer,
                           int cellVideoIndex) {
  const ThumbGeometry& g = renderer.appearance().geometry;
  const QColor back = renderer.appearance().back;
  const QImage& source = strip.image();
  const int columns = layout.columns;
  const int top = layout.scrollOffset + layout.dragOffset;
  // Above the content (a grid dragged down past its top) shows background.
  if (top > 0) pane.fillRect(0, 0, layout.usedWidth, top, back);
  for (int c = 0; c < layout.visibleRows * columns; ++c) {
    // Cell y is measured from the content's top: with top -250, cell height 120 and first row 2,
    // the first drawn row lands at y -10, partly hidden.
    const QPoint at(g.CellWidth * (c % columns), top + g.CellHeight * (firstRow + c / columns));
    const QRect target(at, QSize(g.CellWidth, g.CellHeight));
    const int item = firstRow * columns + c;
    if (item < 0 || item >= list.count()) {
      pane.fillRect(target, back);
      continue;
    }
    // The strip keeps two spare rows above the first visible row, so with 4 columns visible cell 5
    // is strip cell 13.
    const int k = c + 2 * columns;
    const QRect cell = strip.CellRect(k);
    const FileRecord& record = list[static_cast<std::size_t>(item)];
    if (record.Selected || record.Tagged) {
      if (highlighted_.size() != cell.size()) highlighted_ = QImage(cell.size(), QImage::Format_RGB32);
      QPainter p(&highlighted_);
      p.drawImage(0, 0, source, cell.x(), cell.y(), cell.width(), cell.height());
      const QRect local(QPoint(0, 0), cell.size());
      if (record.Selected) {
        // The painter is ended around invertPixels and reopened, so the image is not changed while
        // it is being painted on; the picture area, when the strip has one, is then copied back
        // uninverted.
        p.end();
        highlighted_.invertPixels();
        p.begin(&highlighted_);
        if (const std::optional<QRect>& picture = strip.PictureOf(k))
          p.drawImage(picture->topLeft(), source, picture->translated(cell.topLeft()));
        if (IsMediaFileName(record.Name)) renderer.DrawMediaButtons(p, local);
      }
      if (record.Tagged) renderer.DrawTagMark(p, local);
      p.end();
      pane.drawImage(at, highlighted_);
    } else if (item == cellVideoIndex) {
      // The video shows through the picture area; only its surround is copied.
      const int fw = g.FrameWidth, fh = g.FrameHeight;
      const int pictureBottom = fh + g.ThumbHeight;
      pane.drawImage(at, source, QRect(cell.x(), cell.y(), cell.width(), fh));
      pane.drawImage(at + QPoint(0, fh), source, QRect(cell.x(), cell.y() + fh, fw, g.ThumbHeight));
      pane.drawImage(at + QPoint(fw + g.ThumbWidth, fh), source,
                     QRect(cell.x() + fw + g.ThumbWidth, cell.y() + fh, cell.width() - fw - g.ThumbWidth, g.ThumbHeight));
      pane.drawImage(at + QPoint(0, pictureBottom), source,
                     QRect(cell.x(), cell.y() + pictureBottom, cell.width(), cell.height() - pictureBottom));
    } else {
      pane.drawImage(at, source, cell);
    }
  }
  if (paneWidth > layout.usedWidth) pane.fillRect(layout.usedWidth, 0, paneWidth - layout.usedWidth, paneHeight, back);
}

}  // namespace orvane
