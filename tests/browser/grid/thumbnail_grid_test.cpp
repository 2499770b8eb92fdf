#include <QCoreApplication>
#include <QSplitter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include "browser/file_list/sort_menu.h"
#include "browser/grid/grid_fixture.h"

namespace orvane {
namespace {

using testing::GridFixture;

class ThumbnailGridTest : public GridFixture {};

TEST_F(ThumbnailGridTest, CtrlClickTwiceSelectsThenDeselects) {
  ListPictures(12);
  Click(5);
  Click(2, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 5}));
  EXPECT_EQ(sequence.current().Index, 2);
  Click(2, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<int>{5}));
  EXPECT_TRUE(sequence.current().none());
}

TEST_F(ThumbnailGridTest, ShiftClickSelectsFromTheFirstSelectedItem) {
  ListPictures(12);
  struct Case {
    int first;  // -1: nothing selected before
    int clicked;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {7, 2, {2, 3, 4, 5, 6, 7}},
      {2, 7, {2, 3, 4, 5, 6, 7}},
      {-1, 3, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    sequence.ClearSelection();
    if (c.first >= 0) Click(c.first);
    Click(c.clicked, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(sequence.current().Index, c.clicked);
    EXPECT_EQ(window.shown.back(), c.clicked);
  }
}

TEST_F(ThumbnailGridTest, PlainClickSelectsOnlyTheItemAndRemembersIt) {
  ListPictures(12);
  sequence.SelectItem(9, false);
  Click(4);
  EXPECT_EQ(Selected(), (std::vector<int>{4}));
  EXPECT_EQ(memory.find(dir.path())->currentFile, Name(4));
  EXPECT_EQ(panel->paneLayout(0).focusItem, 4);
}

std::vector<std::string> Names(const FileList& list) {
  std::vector<std::string> names;
  for (const FileRecord& r : list.records()) names.push_back(r.Name.substr(1, 2));
  return names;
}

TEST_F(ThumbnailGridTest, DroppingSelectedCellsReordersTheList) {
  struct Case {
    std::vector<int> selected;
    int target;
    std::vector<std::string> after;
    std::string current;  // the last moved file
  };
  const Case cases[] = {
      {{1, 2}, 4, {"00", "03", "01", "02", "04"}, "p02.jpg"},
      {{3, 4}, 1, {"00", "03", "04", "01", "02"}, "p04.jpg"},
  };
  ListPictures(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    memory.clear();  // a fresh listing in name order
    sequence.ShowSelectedFolder();
    ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));
    sequence.ClearSelection();
    for (int i : c.selected) sequence.SelectItem(i, false);
    window.sortDefault.reset();
    ASSERT_TRUE(panel->DropSelectedAt(0, CellPoint(c.target)));
    EXPECT_EQ(Names(sequence.list()), c.after);
    EXPECT_EQ(sequence.current().Name, c.current);
    EXPECT_EQ(window.sortDefault, SortMenuEntry::UserSpecified);
    const FolderMemoryRecord* remembered = memory.find(dir.path());
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->sortKey, 11);
    ASSERT_TRUE(remembered->userOrder);
    EXPECT_EQ(remembered->userOrder->size(), 5u);
  }
}

TEST_F(ThumbnailGridTest, DropOnASelectedCellOrWhileThumbnailsAreMadeMovesNothing) {
  ListPictures(5);
  sequence.SelectItem(1, true);
  sequence.SelectItem(2, false);
  EXPECT_FALSE(panel->DropSelectedAt(0, CellPoint(2)));
  EXPECT_EQ(Names(sequence.list()), (std::vector<std::string>{"00", "01", "02", "03", "04"}));

  // The worker writes into the records by position: the list may not move under it.
  maker.close();
  sequence.ShowSelectedFolder();
  ASSERT_TRUE(sequence.workerRunning());
  sequence.SelectItem(1, true);
  EXPECT_FALSE(panel->DropSelectedAt(0, CellPoint(4)));
  EXPECT_EQ(Names(sequence.list()), (std::vector<std::string>{"00", "01", "02", "03", "04"}));
  maker.open();
  ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));
}

TEST_F(ThumbnailGridTest, AutomaticScrollingStopsAtTheBottom) {
  QToolButton up, down;
  panel->AttachScrollButtons(&up, &down);
  // With nothing listed the pressed button springs back.
  down.setChecked(true);
  EXPECT_FALSE(down.isChecked());
  EXPECT_FALSE(panel->autoScrollActive());

  ListPictures(30);
  QSignalSpy changes(panel, &ThumbnailGridPanel::autoScrollChanged);
  QScrollBar* bar = panel->scrollBar();
  ASSERT_GT(bar->maximum(), 0);
  panel->setAutoScrollStep(6);
  down.setChecked(true);
  EXPECT_TRUE(panel->autoScrollActive());
  ASSERT_TRUE(testing::WaitUntil([&] { return !panel->autoScrollActive(); }));
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(panel->paneLayout(0).scrollOffset, -bar->maximum());
  EXPECT_FALSE(down.isChecked());
  EXPECT_FALSE(up.isChecked());
  EXPECT_EQ(panel->autoScrollStep(), 1);
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes.back().at(0).toBool(), false);

  // Upwards from the top it ends at once.
  bar->setValue(0);
  up.setChecked(true);
  ASSERT_TRUE(testing::WaitUntil([&] { return !panel->autoScrollActive(); }));
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(up.isChecked());
}

// Scrolling changes how many rows show partly; at pane heights where it does,
// the pane must still stay where the scroll bar puts it.
TEST_F(ThumbnailGridTest, SmallScrollsStayWhateverThePaneHeight) {
  ListPictures(30);
  QScrollBar* bar = panel->scrollBar();
  for (int height = 300; height <= 300 + geometry().CellHeight; height += 11) {
    SCOPED_TRACE(height);
    frame->resize(kPaneWidth, height);
    QCoreApplication::processEvents();
    panel->PaintPane(0);
    for (int position : {5, 11, geometry().CellHeight - 3}) {
      bar->setValue(position);
      panel->PaintPane(0);
      EXPECT_EQ(bar->value(), position);
      EXPECT_EQ(panel->paneLayout(0).scrollOffset, -position);
    }
    bar->setValue(0);
  }
}

// The strip moves its origin by a row when the grid scrolls by one row and
// renders only the row that came in; after runs of such scrolls the pane
// must show what a strip rendered from scratch shows.
TEST_F(ThumbnailGridTest, ScrollingByRowsShowsWhatAFreshStripShows) {
  ListPictures(60);
  sequence.SelectItem(13, false);
  sequence.SetTag(17, true);
  QWidget* box = panel->paintBox(0);
  QScrollBar* bar = panel->scrollBar();
  const int row = geometry().CellHeight;
  const std::vector<std::vector<int>> runs = {
      {row, 2 * row, 3 * row, 4 * row, 5 * row},  // down, one row at a time
      {4 * row, 3 * row, 2 * row, row, 0},        // and back up
      {17, row + 17, 4 * row + 17, 8 * row},      // part rows and jumps
  };
  for (const std::vector<int>& run : runs) {
    SCOPED_TRACE(run.back());
    for (int position : run) bar->setValue(std::min(position, bar->maximum()));
    const QImage scrolled = box->grab().toImage();
    panel->setAppearance(panel->appearance());  // rebuilds the strips
    const QImage fresh = box->grab().toImage();
    EXPECT_TRUE(scrolled == fresh);
  }
}

TEST_F(ThumbnailGridTest, TheLowerPaneOpensAsASecondViewOfTheList) {
  ListPictures(20);
  QWidget* lower = panel->paintBox(1);
  EXPECT_LE(lower->height(), 2);
  panel->OpenLowerPane(200);
  ASSERT_GE(lower->height(), 150);
  // Between the panes, the 11-pixel strip with its ridge across the middle.
  QWidget* strip = panel->splitter()->handle(1);
  EXPECT_EQ(lower->y() - (panel->paintBox(0)->geometry().bottom() + 1), 11);
  const QImage stripImage = strip->grab().toImage();
  EXPECT_NE(stripImage.pixelColor(strip->width() / 2, 4), stripImage.pixelColor(strip->width() / 2, 2));
  const QImage upperTop = panel->paintBox(0)->grab().toImage().copy(0, 0, lower->width(), 150);
  const QImage lowerTop = lower->grab().toImage().copy(0, 0, lower->width(), 150);
  EXPECT_TRUE(upperTop == lowerTop);
  // Scrolling the upper pane leaves the lower one where it was.
  panel->scrollBar()->setValue(geometry().CellHeight);
  EXPECT_EQ(panel->paneLayout(1).scrollOffset, 0);
  EXPECT_TRUE(lower->grab().toImage().copy(0, 0, lower->width(), 150) == lowerTop);
}

// The worker leaves a file that does not decode without bytes; once it is
// done, that cell is marked instead of waiting for a thumbnail forever.
TEST_F(ThumbnailGridTest, AFileWithoutAThumbnailIsMarkedOnceTheWorkerIsDone) {
  dir.write("zz.jpg", 500);  // not a picture: sorts after p00..p02
  ListPictures(3);
  ASSERT_EQ(sequence.list()[3].Name, "zz.jpg");
  panel->PaintPane(0);
  const QImage pane = panel->paintBox(0)->grab().toImage();
  const ThumbGeometry& g = geometry();
  const QPoint centre(3 * g.CellWidth + g.CellWidth / 2, g.FrameHeight + g.ThumbHeight / 2);
  EXPECT_NE(pane.pixelColor(centre), panel->appearance().back);
}

TEST_F(ThumbnailGridTest, PanesShowOnlyBackgroundUntilTheFirstScreenful) {
  maker.close();
  const std::vector<std::uint8_t> jpeg = testing::JpegBytes(160, 120);
  for (int i = 0; i < 3; ++i) dir.writeBytes(Name(i), jpeg);
  window.selection = FolderSelection{dir.path(), std::nullopt, {}, false};
  sequence.ShowSelectedFolder();
  EXPECT_TRUE(panel->gridNotReady());
  const QImage waiting = panel->paintBox(0)->grab().toImage();
  EXPECT_EQ(waiting.pixelColor(5, 5), panel->appearance().back);
  EXPECT_EQ(waiting.pixelColor(waiting.width() / 2, waiting.height() / 2), panel->appearance().back);
  maker.open();
  ASSERT_TRUE(testing::WaitUntil([&] { return !sequence.workerRunning(); }));
  EXPECT_FALSE(panel->gridNotReady());
}

}  // namespace
}  // namespace orvane
