#include "browser_window_fixture.h"

namespace orvane {
namespace {

using testing::BrowserWindowTest;

TEST_F(BrowserWindowTest, TheFolderFillsTheGridAndTheKeysDriveItAndThePreview) {
  ThumbnailGridPanel& grid = browser->grid();
  EXPECT_TRUE(grid.isVisible());
  EXPECT_EQ(grid.parentWidget(), static_cast<QWidget*>(window->thumbnailPane()));
  EXPECT_GE(grid.paneLayout(0).columns, 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(browsing->sequence().buffer()->entry(i)) << i;
  EXPECT_EQ(browsing->CurrentIndex(), 0);

  // A click on a thumbnail gives the grid the focus; from then on the keys
  // the window receives move through the grid.
  ClickCell(2);
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  Key(Qt::Key_Right);
  EXPECT_EQ(browsing->CurrentIndex(), 3);
  EXPECT_TRUE(IsSelected(browsing->sequence().list(), 3));
  EXPECT_FALSE(IsSelected(browsing->sequence().list(), 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == photos + "/p3.jpg"; }, 5000));
  EXPECT_TRUE(browsing->previewDrawer().HasPicture());
  Key(Qt::Key_Home);
  EXPECT_EQ(browsing->CurrentIndex(), 0);
  Key(Qt::Key_End);
  EXPECT_EQ(browsing->CurrentIndex(), 3);
  Key(Qt::Key_Left);
  EXPECT_EQ(browsing->CurrentIndex(), 2);

  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(CountSelected(browsing->sequence().list()), 4);
}

TEST_F(BrowserWindowTest, F5ListsTheFolderAgain) {
  // With the watcher stopped only F5 can find the new file.
  browsing->StopWatching();
  Picture(4);
  Key(Qt::Key_F5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Listed() == 5; }, 10000));
}

TEST_F(BrowserWindowTest, DeletingGoesThroughTheFileOperationService) {
  ClickCell(1);
  Key(Qt::Key_Delete);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].kind, FileOpKind::Delete);
  EXPECT_EQ(runs[0].sources, (std::vector<QByteArray>{QByteArray::fromStdString(photos + "/p1.jpg")}));
  EXPECT_EQ(Listed(), 4);
}

TEST_F(BrowserWindowTest, AThumbnailSizeStepReachesTheGrid) {
  const int before = browser->grid().appearance().geometry.CellWidth;
  window->ZoomThumbnails(true);
  EXPECT_EQ(browser->grid().appearance().geometry.ThumbWidth, 96 + 8);
  EXPECT_EQ(browser->grid().appearance().geometry.CellWidth, before + 8);
}

}  // namespace
}  // namespace orvane
