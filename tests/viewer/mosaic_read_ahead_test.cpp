// The mosaic page the viewer steps to is made on a worker while the current
// page is shown: the step shows its cells without reading their files, and
// a page nobody asked for is not handed out.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "preview/preview_drawer.h"
#include "qt_test_application.h"
#include "support/temp_folder.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/list_viewer_host.h"

namespace orvane {
namespace {

class MosaicReadAheadTest : public ::testing::Test {
 protected:
  MosaicReadAheadTest() {
    for (int i = 0; i < 10; ++i) {
      QImage picture(160, 120, QImage::Format_RGB32);
      picture.fill(QColor::fromHsv(30 * i, 200, 220));
      host.paths.push_back(folder.file("p" + std::to_string(i) + ".jpg"));
      EXPECT_TRUE(picture.save(QString::fromStdString(host.paths.back())));
    }
    viewer.SetSettings({1, 2, false, Qt::black});  // 2 x 2 pages
  }
  std::vector<std::string> Page(int first) const {
    std::vector<std::string> files;
    for (int i = first; i < first + 4; ++i) files.push_back(host.ItemPath(i));
    return files;
  }
  MosaicReadAhead::Look Look() const {
    return {ComputeMosaicGrid(2, QGuiApplication::primaryScreen()->size()), viewer.size(), false, Qt::black};
  }
  // The cells of the shown page that hold a picture.
  int CellsWithPictures() {
    const QImage shown = viewer.grab().toImage();
    int pictures = 0;
    for (int i = 0; i < 4; ++i)
      if (shown.pixelColor(MosaicCellRect(Look().grid, i).center()) != Qt::black) ++pictures;
    return pictures;
  }

  testing::TempFolder folder;
  ListViewerHost host;
  PictureLoadContext context, mosaicContext;
  PreviewViewState view;
  PreviewDrawer drawer{view, context};
  FullscreenViewer viewer{view, drawer, mosaicContext, host};
};

TEST_F(MosaicReadAheadTest, PageDownShowsTheNextPageMadeWhileThisOneWasShownWithoutItsFiles) {
  viewer.StartFullscreenViewer(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  viewer.repaint();
  EXPECT_EQ(CellsWithPictures(), 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.mosaicReadAhead().Ready(Page(4), Look()); }, 10000));
  // Gone from the disk: only the page made ahead can show them now.
  for (int i = 4; i < 8; ++i) std::filesystem::remove(host.paths[static_cast<std::size_t>(i)]);
  QTest::keyClick(&viewer, Qt::Key_PageDown);
  EXPECT_EQ(viewer.mosaicFirst(), 4);
  EXPECT_EQ(CellsWithPictures(), 4);
  EXPECT_FALSE(viewer.mosaicReadAhead().Ready(Page(4), Look())) << "taken, not kept";
  // The last page (two pictures) comes next; nothing lies past it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.mosaicReadAhead().Ready(Page(8), Look()); }, 10000));
  QTest::keyClick(&viewer, Qt::Key_PageDown);
  EXPECT_EQ(CellsWithPictures(), 2);
  QTest::qWait(100);
  EXPECT_FALSE(viewer.mosaicReadAhead().Ready(Page(12), Look()));
  viewer.CloseViewer();
}

TEST_F(MosaicReadAheadTest, OnlyThePageAskedForIsHandedOutAndOnlyOnce) {
  MosaicReadAhead ahead(*context.readers, context.limits);
  EXPECT_FALSE(ahead.Take(Page(0), Look())) << "never asked for";
  ahead.Request(Page(0), Look());
  std::optional<QImage> page = ahead.Take(Page(0), Look());
  // Taken while it was being made, or dropped before it began.
  if (page) {
    EXPECT_EQ(page->size(), Look().size);
  }
  EXPECT_FALSE(ahead.Take(Page(0), Look())) << "handed out twice";
  ahead.Request(Page(4), Look());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ahead.Ready(Page(4), Look()); }, 10000));
  EXPECT_FALSE(ahead.Take(Page(4), {Look().grid, Look().size, true, Qt::black})) << "another look";
  EXPECT_TRUE(ahead.Take(Page(4), Look()));
}

}  // namespace
}  // namespace orvane
