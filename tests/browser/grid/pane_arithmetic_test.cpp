/*
 * Checks pure pane arithmetic on fixed cells: 100 × 100 for layout, scrolling and priority, and
 * 108 × 131 for hit zones. LayoutPane derives columns, visible rows, content height, the scroll
 * maximum and a capacity that never shrinks. ScrollToItem moves the offset so an item shows, and
 * FirstVisibleRow with PriorityRangeOf picks the cells to thumbnail first. HitZoneAt maps a point
 * to a cell's zone, and WheelNotches turns wheel deltas into whole notches. Each table row runs
 * under SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include "browser/grid/hit_zones.h"
#include "browser/grid/pane_layout.h"
#include "browser/grid/wheel_notches.h"

namespace orvane {
namespace {

constexpr CellMetrics kCell{100, 100};

struct LayoutCase {
  const char* what;
  PaneSize pane;
  int scroll;
  int drag;
  int listLength;
  int capacityBefore;
  bool ok;
  int columns;
  int visibleRows;
  int contentHeight;
  int scrollMaximum;
  int capacityAfter;
};

TEST(LayoutPaneTest, ColumnsRowsContentAndCapacity) {
  // In a 450 × 300 pane, 450 / 100 gives 4 columns using 400 pixels, and 20 items make 5 rows, 500
  // high, so the scroll maximum is 500 − 300 = 200. The capacities fit columns × (visible rows +
  // 4): 4 × 7 = 28, rising to 32 once a partial top row (scroll −30, or −100 with a drag of 40)
  // makes 4 rows visible.
  const LayoutCase cases[] = {
      {"rows fit exactly", {450, 300}, 0, 0, 20, 0, true, 4, 3, 500, 200, 28},
      {"partial top row", {450, 300}, -30, 0, 20, 0, true, 4, 4, 500, 200, 32},
      {"scrolled by whole rows", {450, 300}, -100, 0, 20, 0, true, 4, 3, 500, 200, 28},
      {"drag offset counts", {450, 300}, -100, 40, 20, 0, true, 4, 4, 500, 200, 32},
      {"content shorter than the pane", {450, 300}, 0, 0, 3, 0, true, 4, 3, 100, 0, 28},
      {"capacity only grows", {450, 300}, 0, 0, 20, 100, true, 4, 3, 500, 200, 100},
      {"narrower than one cell", {90, 300}, 0, 0, 20, 0, false, 0, 0, 0, 0, 0},
      {"no height", {450, 0}, 0, 0, 20, 0, false, 0, 0, 0, 0, 0},
      {"empty list", {450, 300}, 0, 0, 0, 0, false, 4, 3, 0, 0, 0},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    PaneLayout pane;
    pane.scrollOffset = c.scroll;
    pane.dragOffset = c.drag;
    // Capacity is passed by reference and raised in place; a larger starting value is kept.
    int capacity = c.capacityBefore;
    const std::optional<LayoutOutcome> outcome = LayoutPane(pane, kCell, c.pane, c.listLength, capacity);
    ASSERT_EQ(outcome.has_value(), c.ok);
    EXPECT_EQ(capacity, c.capacityAfter);
    // After a failed layout only the capacity is checked, and it must be unchanged.
    if (!c.ok) continue;
    EXPECT_EQ(pane.columns, c.columns);
    EXPECT_EQ(pane.usedWidth, c.columns * kCell.width);
    EXPECT_EQ(pane.visibleRows, c.visibleRows);
    EXPECT_EQ(pane.contentHeight, c.contentHeight);
    EXPECT_EQ(outcome->scrollMaximum, c.scrollMaximum);
    EXPECT_EQ(outcome->capacityGrew, c.capacityAfter != c.capacityBefore);
  }
}

TEST(LayoutPaneTest, CellWithoutSizeFails) {
  PaneLayout pane;
  int capacity = 0;
  // A cell with zero width or zero height fails before any arithmetic.
  EXPECT_FALSE(LayoutPane(pane, {0, 100}, {450, 300}, 10, capacity));
  EXPECT_FALSE(LayoutPane(pane, {100, 0}, {450, 300}, 10, capacity));
}

struct ScrollCase {
  const char* what;
  int listLength;
  int scrollBefore;
  int item;
  bool centre;
  int position;  // the scroll bar afterwards; the offset is its negative
};

TEST(ScrollToItemTest, BringsTheRowIntoView) {
  // Four columns of 100 × 100 cells in a pane 300 high.
  const ScrollCase cases[] = {
      {"already in view", 40, 0, 2, false, 0},
      {"below the pane: its bottom at the pane's bottom", 40, 0, 20, false, 300},
      {"above the pane: its top at the pane's top", 40, -300, 4, false, 100},
      {"centred", 40, 0, 20, true, 400},
      {"centred near the end stops at the content's end", 40, 0, 39, true, 700},
      {"centred near the top stops at the top", 40, -500, 0, true, 0},
      {"content shorter than the pane stays at the top", 4, 0, 3, true, 0},
      {"past the end of the content is pulled back", 12, -250, 11, false, 0},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    PaneLayout pane;
    pane.columns = 4;
    // Rows are rounded up: 12 items give 3 rows and 40 give 10.
    pane.contentHeight = (c.listLength + 3) / 4 * kCell.height;
    pane.scrollOffset = c.scrollBefore;
    const std::optional<int> position = ScrollToItem(pane, c.item, c.centre, kCell, 300);
    ASSERT_TRUE(position);
    EXPECT_EQ(*position, c.position);
    EXPECT_EQ(pane.scrollOffset, -c.position);
    EXPECT_EQ(pane.focusItem, c.item);
  }
}

TEST(ScrollToItemTest, WithoutColumnsOnlyTheFocusMoves) {
  PaneLayout pane;
  pane.scrollOffset = -40;
  // With no columns there is nothing to scroll: the result is empty, the focus still moves, and
  // the offset stays at −40.
  EXPECT_FALSE(ScrollToItem(pane, 7, true, kCell, 300));
  EXPECT_EQ(pane.focusItem, 7);
  EXPECT_EQ(pane.scrollOffset, -40);
}

TEST(PaneLayoutTest, FirstVisibleRowAndPriorityRange) {
  PaneLayout pane;
  pane.columns = 4;
  pane.visibleRows = 4;
  pane.scrollOffset = -530;
  // 530 / 100 rounds down to row 5; the partly hidden row counts as visible.
  EXPECT_EQ(FirstVisibleRow(pane, kCell), 5);
  const PriorityCells range = PriorityRangeOf(pane, kCell, 32);
  EXPECT_EQ(range.start, 12);  // two rows above row 5
  // The end is the start plus the screenful of 32 passed in.
  EXPECT_EQ(range.end, 44);
  EXPECT_EQ(range.screenful, 32);
  // A grid dragged down past its top still begins with row 0.
  pane.scrollOffset = 0;
  pane.dragOffset = 250;
  // Dragged 250 below the top, the first row stays 0 instead of going negative.
  EXPECT_EQ(FirstVisibleRow(pane, kCell), 0);
}

struct ZoneCase {
  int x;
  int y;
  int scroll;
  HitZone zone;
};

TEST(HitZoneTest, ZonesOfACell) {
  // Cells of 108 × 131: centre 54, bottom 131.
  const ZoneCase cases[] = {
      {5, 125, 0, HitZone::Grip},     {0, 125, 0, HitZone::None},   {13, 118, 0, HitZone::Grip},
      {14, 125, 0, HitZone::None},    {100, 125, 0, HitZone::Corner}, {107, 130, 0, HitZone::Corner},
      {28, 117, 0, HitZone::Play},    {51, 130, 0, HitZone::Play},  {52, 125, 0, HitZone::None},
      {56, 117, 0, HitZone::Stop},    {79, 125, 0, HitZone::Stop},  {80, 125, 0, HitZone::None},
      {30, 116, 0, HitZone::None},    {50, 50, 0, HitZone::None},   {5, 225, -31, HitZone::Grip},
      {113, 125, 0, HitZone::Grip},   {30, 251, 0, HitZone::Play},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " scroll " << c.scroll);
    EXPECT_EQ(HitZoneAt(c.x, c.y, c.scroll, 108, 131), c.zone);
  }
}

TEST(WheelNotchesTest, SmallTurnsAddUpAndReversingDropsThem) {
  WheelNotches wheel;
  // One notch is 120 units: 120 gives 1, 360 gives 3, and two 60s add up to 1.
  EXPECT_EQ(wheel.Add(120), 1);
  EXPECT_EQ(wheel.Add(360), 3);
  EXPECT_EQ(wheel.Add(60), 0);
  EXPECT_EQ(wheel.Add(60), 1);
  EXPECT_EQ(wheel.Add(90), 0);
  // Turning back discards the 90 gathered the other way, so −40 starts a fresh count. −40 − 80
  // makes one notch, and −200 gives one notch with −80 left over, which the next −40 completes.
  EXPECT_EQ(wheel.Add(-40), 0);  // the 90 gathered away from the user is dropped
  EXPECT_EQ(wheel.Add(-80), -1);
  EXPECT_EQ(wheel.Add(-200), -1);
  EXPECT_EQ(wheel.Add(-40), -1);
}

}  // namespace
}  // namespace orvane
