/*
 * Finds which bottom-edge spot of a cell a pane point hits: 14-pixel squares at the cell's left
 * and right corners, and 24-pixel play and stop spots on either side of its centre.
 */
#include "browser/grid/hit_zones.h"

namespace orvane {
HitZone HitZoneAt(int x, int y, int scrollOffset, int cellWidth, int cellHeight) {
  if (cellWidth <= 0 || cellHeight <= 0 || x < 0) return HitZone::None;
  const int column = x / cellWidth;
  const int row = (y - scrollOffset) / cellHeight;
  const int left = column * cellWidth;
  const int right = left + cellWidth;
  const int centre = left + cellWidth / 2;
  const int bottom = scrollOffset + (row + 1) * cellHeight;
  // Example: 100×120 cells, offset -30, point (55, 200) gives column 0, row 1, bottom 210 and
  // centre 50, so the point is in Stop.
  if (x > left && x < left + 14 && y > bottom - 14 && y < bottom) return HitZone::Grip;
  if (x > right - 14 && x < right && y > bottom - 14 && y < bottom) return HitZone::Corner;
  if (x >= centre - 26 && x < centre - 2 && y >= bottom - 14 && y < bottom) return HitZone::Play;
  if (x >= centre + 2 && x < centre + 26 && y >= bottom - 14 && y < bottom) return HitZone::Stop;
  return HitZone::None;
}

}  // namespace orvane
