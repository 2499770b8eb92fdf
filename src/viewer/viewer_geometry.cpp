/*
 * Computes mosaic grids and cell rectangles, and picks the viewer's rectangle among the monitors.
 */
#include "viewer/viewer_geometry.h"

#include <algorithm>
#include <array>

namespace orvane {
namespace {

constexpr int kDefaultMosaicColumns = 3;
constexpr int kMinMosaicColumns = 2;
constexpr int kMaxMosaicColumns = 6;

// Desktops of two monitors side by side reported as one screen.
constexpr std::array<QSize, 4> kStretchedDesktops = {QSize(1600, 600), QSize(2048, 768), QSize(2560, 1024),
                                                     QSize(3200, 1200)};

}  // namespace

MosaicGrid ComputeMosaicGrid(int mosaicColumns, QSize screen) {
  MosaicGrid grid;
  // A setting of 0 means 3 columns; any other value is clamped to between 2 and 6, so 8 gives 6.
  grid.columns = mosaicColumns == 0 ? kDefaultMosaicColumns
                                    : std::clamp(mosaicColumns, kMinMosaicColumns, kMaxMosaicColumns);
  grid.screen = screen;
  // Both sides are divided by the column count, so the grid has as many rows as columns. For
  // example, 1920x1080 with 3 columns gives 640x360 cells, 9 in all.
  grid.cellWidth = std::max(1, screen.width() / grid.columns);
  grid.cellHeight = std::max(1, screen.height() / grid.columns);
  return grid;
}

QRect MosaicCellRect(const MosaicGrid& grid, int i) {
  const int across = std::max(1, grid.screen.width() / grid.cellWidth);
  const int down = std::max(1, grid.screen.height() / grid.cellHeight);
  const int column = i % across, row = i / across;
  // The width left over by whole cells is split on both sides. For example, 1366 across 3 cells of
  // 455 leaves 1 pixel, and the grid starts at x 0.
  const int x = (grid.screen.width() - grid.cellWidth * across) / 2 + grid.cellWidth * column;
  const int y = (grid.screen.height() - grid.cellHeight * down) / 2 + grid.cellHeight * row;
  return {x, y, grid.cellWidth, grid.cellHeight};
}

int MosaicCellAt(const MosaicGrid& grid, QPoint point) {
  return point.x() / grid.cellWidth + (point.y() / grid.cellHeight) * grid.columns;
}

ViewerPlacement PlaceViewer(int previewMonitor, const std::vector<QRect>& monitors, int mainWindowLeft) {
  if (monitors.empty()) return {};
  // A setting above 1 uses the second monitor fullscreen when there is one.
  if (previewMonitor > 1 && monitors.size() > 1) return {monitors[1], true};
  const QRect primary = monitors.front();
  if (std::find(kStretchedDesktops.begin(), kStretchedDesktops.end(), primary.size()) == kStretchedDesktops.end())
    return {primary, true};
  const int half = primary.width() / 2;
  // The viewer takes the half that the main window's left edge does not lie in.
  const int left = mainWindowLeft < primary.left() + half ? primary.left() + half : primary.left();
  return {QRect(left, primary.top(), half, primary.height()), false};
}

}  // namespace orvane
