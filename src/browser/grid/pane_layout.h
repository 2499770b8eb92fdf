#pragma once

#include <optional>


namespace orvane {

// The scroll state and the arithmetic of one grid pane. Offsets are in
// pixels; the scroll offset is the content's top relative to the pane, 0 or
// negative.
struct PaneLayout {
  int scrollOffset = 0;
  int dragOffset = 0;  // extra offset while the grid is dragged with the mouse
  int usedWidth = 0;
  int contentHeight = 0;
  int columns = 0;
  int visibleRows = 0;
  int totalRows = 0;
  int focusItem = 0;  // the item scrolling keeps in view
};

struct CellMetrics {
  int width = 0;
  int height = 0;
};

struct PaneSize {
  int width = 0;
  int height = 0;
};

// What a successful layout tells the caller.
struct LayoutOutcome {
  int scrollMaximum = 0;        // the scroll bar's new maximum
  bool capacityGrew = false;    // the strip must be rebuilt
};

// Columns, visible rows, total rows and content height for the pane. Fails
// (nothing is drawn, the scroll bar is left alone) when the cell or the pane
// has no size, the pane has no column or the list no row. The strip capacity
// only grows: to columns × (visible rows + 4).
std::optional<LayoutOutcome> LayoutPane(PaneLayout& pane, CellMetrics cell, PaneSize size, int listLength,
                                        int& stripCapacity);

// Scrolls so that `item` is in view (centred when asked) and makes it the
// focus item; returns the scroll bar position, or nothing without columns.
std::optional<int> ScrollToItem(PaneLayout& pane, int item, bool centre, CellMetrics cell, int paneHeight);

// The first row that shows at least partly. A grid dragged below its top
// still starts with row 0.
int FirstVisibleRow(const PaneLayout& pane, CellMetrics cell);

// The part of the list the worker does first: from two rows above the first
// visible row, as many cells as the strip holds; the screenful is the cells
// of the visible rows and two spare rows above and below.
struct PriorityCells {
  int start = 0;
  int end = 0;
  int screenful = 0;
};
PriorityCells PriorityRangeOf(const PaneLayout& pane, CellMetrics cell, int stripCapacity);

}  // namespace orvane
