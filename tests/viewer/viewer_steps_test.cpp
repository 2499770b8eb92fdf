/*
 * Checks the viewer's pure step rules and its geometry. Walk feeds each result position into the
 * next StepViewer call, with 3 as the mosaic size. For each step it checks the item, the page
 * start, whether the step was shown or entered an adjacent folder, and whether a slide show stops.
 * Further tables cover slide interval and zoom limits, mosaic cell layout, and the viewer's
 * placement across monitors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "viewer/viewer_geometry.h"
#include "viewer/viewer_steps.h"

namespace orvane {
namespace {

struct Step {
  bool next;
  int current, mosaicFirst;  // after the step
  StepOutcome outcome;
  bool stopSlideShow;
};

// at is a copy advanced step by step, so each step starts where the last ended; SCOPED_TRACE
// numbers failures from 1.
void Walk(ViewerPosition at, int count, bool mosaic, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const StepResult result = StepViewer(at, count, steps[i].next, mosaic, 3);
    EXPECT_EQ(result.position.current, steps[i].current);
    EXPECT_EQ(result.position.mosaicFirst, steps[i].mosaicFirst);
    EXPECT_EQ(result.outcome, steps[i].outcome);
    EXPECT_EQ(result.stopSlideShow, steps[i].stopSlideShow);
    at = result.position;
  }
}

constexpr StepOutcome kShown = StepOutcome::kShown;
constexpr StepOutcome kNextFolder = StepOutcome::kEnterNextFolder;
constexpr StepOutcome kPreviousFolder = StepOutcome::kEnterPreviousFolder;

TEST(ViewerSteps, SlidesCrossIntoTheAdjacentFolderAtEitherEnd) {
  // One picture: Next stops the show and leaves the folder; Previous too.
  Walk({0, 0}, 1, false, {{true, 0, 0, kNextFolder, true}});
  Walk({0, 0}, 1, false, {{false, 0, 0, kPreviousFolder, true}});
  // A folder just entered has no current item: the next step shows its first.
  Walk({-1, 0}, 4, false, {{true, 0, 0, kShown, false}, {true, 1, 0, kShown, false}});
  Walk({-1, 0}, 4, false, {{false, 0, 0, kShown, false}});
  // An empty folder goes straight on.
  Walk({-1, 0}, 0, false, {{true, -1, 0, kNextFolder, false}});
  // From the last of four items, Next keeps item 3, reports the next folder and stops the show.
  Walk({3, 0}, 4, false, {{false, 2, 0, kShown, false}, {true, 3, 0, kShown, false}, {true, 3, 0, kNextFolder, true}});
}

TEST(ViewerSteps, MosaicPagesMoveByPagesWhileTheCurrentItemMovesByOne) {
  // 3 × 3 over 20 items from item 0: pages 9 and 18, then page 18 stays
  // until the current item passes the end.
  std::vector<Step> forward = {{true, 1, 9, kShown, false}, {true, 2, 18, kShown, false}};
  for (int current = 3; current <= 19; ++current) forward.push_back({true, current, 18, kShown, false});
  // At item 19 a further Next keeps item and page and hands over to the next folder.
  forward.push_back({true, 19, 18, kNextFolder, true});
  Walk({0, 0}, 20, true, forward);

  // Backwards from item 2 on page 18, the page goes back 9 per step, to 9 then 0, and a step
  // before item 0 enters the previous folder.
  Walk({2, 18}, 20, true,
       {{false, 1, 9, kShown, false}, {false, 0, 0, kShown, false}, {false, 0, 0, kPreviousFolder, true}});
}

TEST(ViewerSteps, SlideIntervalAndZoomKeysStopAtTheirLimits) {
  int interval = kSlideIntervalStart;
  // Twenty steps up end at 9500 and five steps down end at 500.
  for (int i = 0; i < 20; ++i) interval = NextSlideInterval(interval, true);
  EXPECT_EQ(interval, 9500);
  interval = kSlideIntervalStart;
  for (int i = 0; i < 5; ++i) interval = NextSlideInterval(interval, false);
  EXPECT_EQ(interval, 500);

  const struct {
    double zoom;
    bool in;
    double after;
  } zooms[] = {{19.75, true, 20.0}, {20.0, true, 20.0}, {0.5, false, 0.25}, {0.25, false, 0.25}, {0.3, false, 0.25}};
  for (const auto& z : zooms) EXPECT_DOUBLE_EQ(NextZoomFactor(z.zoom, z.in), z.after) << z.zoom << (z.in ? " +" : " -");
}

TEST(ViewerGeometry, MosaicCellsCentreTheGridAndAPointFindsItsCell) {
  // Setting 0 gives 3 columns; cells are 1000 / 3 = 333 by 700 / 3 = 233 after integer division,
  // and index 4 is row 1, column 1 at (333, 233).
  const MosaicGrid grid = ComputeMosaicGrid(0, QSize(1000, 700));
  EXPECT_EQ(grid.columns, 3);
  EXPECT_EQ(grid.cellWidth, 333);
  EXPECT_EQ(grid.cellHeight, 233);
  EXPECT_EQ(MosaicCellRect(grid, 0), QRect(0, 0, 333, 233));
  EXPECT_EQ(MosaicCellRect(grid, 4), QRect(333, 233, 333, 233));
  EXPECT_EQ(MosaicCellRect(grid, 8), QRect(666, 466, 333, 233));
  EXPECT_EQ(MosaicCellAt(grid, QPoint(400, 300)), 4);
  EXPECT_EQ(ComputeMosaicGrid(9, QSize(1000, 700)).columns, 6);
}

// The viewer takes the chosen monitor maximised, or the primary when that monitor is missing. On a
// single 1600 x 600 desktop it is not maximised and gets the 800-wide half away from the main
// window's left edge.
TEST(ViewerGeometry, TheViewerTakesItsMonitorOrTheFreeHalfOfAStretchedDesktop) {
  const QRect primary(0, 0, 1920, 1080), second(1920, 0, 1280, 1024), stretched(0, 0, 1600, 600);
  const struct {
    const char* what;
    int previewMonitor;
    std::vector<QRect> monitors;
    int mainLeft;
    QRect geometry;
    bool maximised;
  } table[] = {
      {"primary", 1, {primary, second}, 100, primary, true},
      {"second", 2, {primary, second}, 100, second, true},
      {"second asked, one monitor", 2, {primary}, 100, primary, true},
      {"stretched, main window left", 1, {stretched}, 10, QRect(800, 0, 800, 600), false},
      {"stretched, main window right", 1, {stretched}, 900, QRect(0, 0, 800, 600), false},
  };
  for (const auto& row : table) {
    const ViewerPlacement placed = PlaceViewer(row.previewMonitor, row.monitors, row.mainLeft);
    EXPECT_EQ(placed.geometry, row.geometry) << row.what;
    EXPECT_EQ(placed.maximised, row.maximised) << row.what;
  }
}

}  // namespace
}  // namespace orvane
