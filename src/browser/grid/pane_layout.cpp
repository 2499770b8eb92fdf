/*
 * Pure pixel arithmetic of a grid pane: LayoutPane derives columns, rows and content height, and
 * the other functions combine those with the scroll offset to place an item, find the first row
 * shown, or pick the cells to make first.
 */
#include "browser/grid/pane_layout.h"

#include <algorithm>
#include <cstdlib>

namespace orvane {

std::optional<LayoutOutcome> LayoutPane(PaneLayout& pane, CellMetrics cell, PaneSize size, int listLength,
                                        int& stripCapacity) {
  if (cell.width <= 0 || cell.height <= 0 || size.width <= 0 || size.height <= 0) return std::nullopt;
  const int columns = size.width / cell.width;
  if (columns <= 0) return std::nullopt;
  pane.columns = columns;
  pane.usedWidth = columns * cell.width;

  // C++ remainder keeps the sign, so for offset -50 and cell height 120, d is 70: the top row
  // shows 70 pixels, and a 300-pixel pane then fits 1 + 1 + 1 = 3 rows.
  const int d = (pane.scrollOffset + pane.dragOffset) % cell.height + cell.height;
  const bool partialTop = d < cell.height;
  const int remaining = partialTop ? size.height - d : size.height;
  pane.visibleRows = (partialTop ? 1 : 0) + std::max(remaining, 0) / cell.height +
                     (std::max(remaining, 0) % cell.height > 0 ? 1 : 0);

  pane.totalRows = listLength <= 0 ? 0 : (listLength + columns - 1) / columns;
  pane.contentHeight = pane.totalRows * cell.height;
  if (pane.contentHeight == 0) return std::nullopt;

  LayoutOutcome outcome;
  const int wanted = columns * (pane.visibleRows + 4);
  if (wanted > stripCapacity) {
    stripCapacity = wanted;
    outcome.capacityGrew = true;
  }
  outcome.scrollMaximum = std::max(pane.contentHeight - size.height, 0);
  return outcome;
}

std::optional<int> ScrollToItem(PaneLayout& pane, int item, bool centre, CellMetrics cell, int paneHeight) {
  pane.focusItem = item;
  if (pane.columns <= 0 || cell.height <= 0) return std::nullopt;
  const int row = item / pane.columns;
  const int h = paneHeight;
  int& offset = pane.scrollOffset;
  // These steps move the offset only as far as needed to show the row's top and bottom, then pull
  // back any empty space below the content; the final clamp keeps a short list at the top.
  if ((row + 1) * cell.height + offset > h) offset = h - (row + 1) * cell.height;
  if (row * cell.height + offset < 0) offset = -row * cell.height;
  if (std::abs(offset) + h > pane.contentHeight) offset = h - pane.contentHeight;
  if (centre) {
    // Centring puts the row's top at (h - cell height) / 2: h 600, cell 120 and row 10 give offset
    // -960, with the row's top at 240.
    offset = (cell.height + h) / 2 - (row + 1) * cell.height;
    if (std::abs(offset) + h > pane.contentHeight) offset = h - pane.contentHeight;
  }
  if (offset > 0) offset = 0;
  return std::abs(offset);
}

int FirstVisibleRow(const PaneLayout& pane, CellMetrics cell) {
  if (cell.height <= 0) return 0;
  return std::max(-(pane.scrollOffset + pane.dragOffset), 0) / cell.height;
}

PriorityCells PriorityRangeOf(const PaneLayout& pane, CellMetrics cell, int stripCapacity) {
  PriorityCells request;
  if (cell.height <= 0) return request;
  request.start = (-pane.scrollOffset / cell.height - 2) * pane.columns;
  request.end = request.start + stripCapacity;
  request.screenful = (pane.visibleRows + 4) * pane.columns;
  return request;
}

}  // namespace orvane
