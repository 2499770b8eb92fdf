#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace orvane {

// The mosaic's square grid over the primary screen.
struct MosaicGrid {
  int columns = 3;  // and rows
  QSize screen;
  int cellWidth = 0;
  int cellHeight = 0;

  int cellCount() const { return columns * columns; }
  bool operator==(const MosaicGrid&) const = default;
};

// `mosaicColumns` is the stored "PreviewMosaics"; 0 means 3.
MosaicGrid ComputeMosaicGrid(int mosaicColumns, QSize screen);
// Cell `i` of a page, the grid centred on the screen.
QRect MosaicCellRect(const MosaicGrid& grid, int i);
// The page cell under `point` (window coordinates), counted from the page's
// first cell.
int MosaicCellAt(const MosaicGrid& grid, QPoint point);

// Where the viewer goes and whether it fills that place maximised.
struct ViewerPlacement {
  QRect geometry;
  bool maximised = true;
};

// `previewMonitor` is the stored "PreviewMon" (1 the primary monitor, more
// the second); `monitors` the monitors' rectangles, the primary first. A
// primary screen of a desktop stretched over two side-by-side monitors gives
// the viewer the half the main window does not hold.
ViewerPlacement PlaceViewer(int previewMonitor, const std::vector<QRect>& monitors, int mainWindowLeft);

}  // namespace orvane
