// Loading for the preview: a JPEG drawn smaller than it is comes at the DCT
// reduction that still covers the drawn size and looks the same at fit as
// the full picture; a zoom past it brings the full size from the worker;
// the next picture is read on the worker and taken whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/save_picture.h"
#include "preview/list_preview_host.h"
#include "preview/picture_area_scaler.h"
#include "preview/picture_read_ahead.h"
#include "preview/preview_drawer.h"
#include "preview/preview_load.h"
#include "preview/preview_pane.h"
#include "qt_test_application.h"
#include "support/synthetic_photo.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

std::string Photo(testing::TempFolder& folder, const std::string& name, int width, int height) {
  const std::string path = folder.file(name);
  EXPECT_TRUE(SavePictureDib(path, testing::MakeSyntheticPhoto(width, height), 24, 90));
  return path;
}

TEST(LoadForPreviewTest, OnlyAJpegComesReducedAndOnlyAsFarAsTheDrawnSizeAllows) {
  testing::TempFolder folder;
  const std::string jpeg = Photo(folder, "a.jpg", 1600, 1200);
  const std::string png = Photo(folder, "a.png", 1600, 1200);
  struct Case {
    std::string path;
    PictureSize target;
    PictureSize rows;
  };
  const Case cases[] = {
      {jpeg, {}, {1600, 1200}},          // full size asked
      {jpeg, {400, 300}, {400, 300}},    // 1/4 covers 400 x 300 exactly
      {jpeg, {401, 301}, {800, 600}},    // one pixel more needs 1/2
      {jpeg, {150, 150}, {200, 150}},    // 1/8 is the most
      {jpeg, {2000, 2000}, {1600, 1200}},  // drawn larger: whole
      {png, {400, 300}, {1600, 1200}},   // other formats come whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " at " + std::to_string(c.target.width));
    PictureLoadContext context;
    const PreparedPicture loaded = LoadForPreview(c.path, c.target, context);
    ASSERT_FALSE(loaded.dib.empty());
    EXPECT_EQ((PictureSize{loaded.dib.width(), loaded.dib.height()}), c.rows);
    EXPECT_EQ(loaded.fullSize, (PictureSize{1600, 1200}));
    EXPECT_EQ(loaded.reduced(), c.rows.width < 1600);
  }
}

TEST(LoadForPreviewTest, TheDrawnSizeMadeWhileDecodingIsWhatTheDrawingWouldScale) {
  testing::TempFolder folder;
  const std::string jpeg = Photo(folder, "a.jpg", 1600, 1200);
  const std::string png = Photo(folder, "a.png", 1600, 1200);
  std::string bytes;
  {
    std::ifstream in(jpeg, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string cut = folder.file("cut.jpg");
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  struct Case {
    std::string path;
    PictureSize target;
    QSize drawn;
    bool fitted;
  };
  const Case cases[] = {
      {jpeg, {500, 400}, {500, 375}, true},     // shrunk from 800 x 600 rows
      {jpeg, {400, 300}, {401, 301}, false},    // drawn larger than the 400 x 300 rows
      {cut, {500, 400}, {500, 375}, true},      // the rows the file holds, the rest as the picture has them
      {png, {500, 400}, {500, 375}, false},     // other formats are scaled by the drawing
      {jpeg, {500, 400}, {}, false},            // no drawn size known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " drawn " + std::to_string(c.drawn.width()));
    PictureLoadContext context;
    PictureSize asked;
    const PreparedPicture loaded = LoadForPreview(c.path, c.target, context, [&](PictureSize whole) {
      asked = whole;
      return c.drawn;
    });
    ASSERT_FALSE(loaded.dib.empty());
    EXPECT_EQ(context.rowsObserver, nullptr);
    ASSERT_EQ(!loaded.fitted.isNull(), c.fitted);
    if (!c.fitted) continue;
    EXPECT_EQ(asked, (PictureSize{1600, 1200}));
    QImage expected(c.drawn, QImage::Format_RGB32);
    PictureAreaScaler().Render(RowsOf(loaded.dib), c.drawn, QRect(QPoint(0, 0), c.drawn), expected, QPoint(0, 0));
    EXPECT_TRUE(loaded.fitted == expected);
  }
}

TEST(PictureReadAheadTest, APictureAskedForIsTakenOnceAndOthersAreNot) {
  testing::TempFolder folder;
  const std::string a = Photo(folder, "a.jpg", 640, 480), b = Photo(folder, "b.jpg", 320, 240);
  PictureLoadContext context;
  PictureReadAhead ahead(*context.readers, context.limits);
  ahead.Request(a, {160, 120});
  EXPECT_FALSE(ahead.Take(b, {160, 120})) << "b was never asked for";
  std::optional<PreparedPicture> taken;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (taken = ahead.TakeReady(a, {160, 120})).has_value(); }, 10000));
  EXPECT_EQ(taken->dib.width(), 160);
  EXPECT_FALSE(ahead.Take(a, {160, 120})) << "taken twice";
  // A full-size picture serves any drawn size.
  ahead.Request(b, {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return (taken = ahead.TakeReady(b, {80, 60})).has_value(); }, 10000));
  EXPECT_EQ(taken->dib.width(), 320);
}

class PreviewReducedLoadTest : public ::testing::Test {
 protected:
  PreviewReducedLoadTest() {
    drawer.SetLook({Qt::black, 0});
    window.resize(400, 300);
    pane.setGeometry(0, 0, 400, 300);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    host.paths = {Photo(folder, "a.jpg", 1600, 1200), Photo(folder, "b.jpg", 1200, 1600),
                  Photo(folder, "c.jpg", 1600, 1200)};
  }
  void Show(int index) {
    host.current = index;
    pane.ShowPreviewItem(index);
  }
  QImage Screen() { return pane.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  testing::TempFolder folder;
  ListPreviewHost host;
  PreviewViewState view;
  PictureLoadContext context;
  PreviewDrawer drawer{view, context};
  QWidget window;
  PreviewPane pane{view, drawer, host, &window};
};

TEST_F(PreviewReducedLoadTest, AtFitTheReducedPictureLooksLikeTheFullOne) {
  Show(0);
  ASSERT_TRUE(drawer.picture().reduced());
  EXPECT_EQ(drawer.picture().Surface().width(), 400);
  const QImage reduced = Screen();
  const int scaledWidth = view.ScaledWidth, originX = view.PictureOriginX;

  drawer.EnsureFullSize();
  EXPECT_FALSE(drawer.picture().reduced());
  pane.repaint();
  const QImage full = Screen();
  EXPECT_EQ(view.ScaledWidth, scaledWidth);
  EXPECT_EQ(view.PictureOriginX, originX);
  // The same place and size; the pixels differ only by the decoders' rounding.
  double difference = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) {
      const QRgb a = reduced.pixel(x, y), b = full.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  EXPECT_LT(difference / (3.0 * full.width() * full.height()), 4.0);
}

TEST_F(PreviewReducedLoadTest, AZoomPastTheReducedPictureBringsTheFullSize) {
  Show(0);
  ASSERT_TRUE(drawer.picture().reduced());
  pane.MenuZoom_Actions(1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !drawer.picture().reduced(); }, 10000));
  EXPECT_EQ(drawer.picture().Surface().width(), 1600);
  EXPECT_EQ(view.ZoomFactor, 1.0);
}

TEST_F(PreviewReducedLoadTest, TheNextPictureIsReadAheadInTheDirectionOfTheStep) {
  const PictureSize fit{400, 300};
  Show(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawer.readAhead().Ready(host.paths[1], fit); }, 10000));
  // Gone from the disk: only the picture read ahead can show it now.
  std::filesystem::remove(host.paths[1]);
  Show(1);
  EXPECT_EQ(drawer.picture().SurfaceSize(), (PictureSize{1200, 1600}));
  EXPECT_FALSE(drawer.readAhead().Ready(host.paths[1], fit)) << "taken, not kept";
  EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.readAhead().Ready(host.paths[2], fit); }, 10000));
  Show(2);
  Show(1);  // backwards now
  EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.readAhead().Ready(host.paths[0], fit); }, 10000));
}

}  // namespace
}  // namespace orvane
