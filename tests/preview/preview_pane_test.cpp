/*
 * Drives a real PreviewPane inside a shown window over a ListPreviewHost whose paths point at
 * picture files written to a temporary folder. Each test shows items and sends it mouse, wheel,
 * key and zoom commands. It then checks the grabbed screen pixels and the PreviewViewState fields
 * that the pane, its drawer and its scroller update. A final test checks MonitorAtPoint on its
 * own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "preview/monitor_at_point.h"
#include "preview/preview_drawer.h"
#include "preview/preview_menus.h"
#include "preview/preview_pane.h"
#include "preview/preview_scroll.h"
#include "preview/preview_status.h"
#include "preview/list_preview_host.h"
#include "qt_test_application.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

// This colour differs from every picture colour used, so any pixel the picture doesn't cover can
// be told apart.
const QColor kBackground(20, 30, 40);

class PreviewPaneTest : public ::testing::Test {
 protected:
  PreviewPaneTest() {
    // Uncovered parts of the pane are painted in kBackground.
    drawer.SetLook({kBackground, 0});
    videoWindow.resize(800, 500);
    pane.setGeometry(0, 0, 800, 500);
    videoWindow.show();
    // The pane is only grabbed and painted at its real 800 x 500 size once the window is exposed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&videoWindow));
  }

  // A picture file of one colour; returns its list index.
  int AddPicture(const std::string& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = folder.file(name);
    // The format comes from the file's extension: PNG for ".png" and BMP for ".bmp".
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    host.paths.push_back(path);
    return static_cast<int>(host.paths.size()) - 1;
  }

  void Show(int index) {
    // The host is updated first so that a paint sees the item it was asked to show. A paint that
    // finds another item current loads that item instead.
    host.current = index;
    pane.ShowPreviewItem(index);
  }

  // The grab is converted to RGB32 so its pixels compare exactly with QColor::rgb(), both being
  // opaque.
  QImage Screen() { return pane.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The columns (rows) of one row (column) of the pane that show `colour`.
  static int CountAlongRow(const QImage& image, int y, QColor colour) {
    int count = 0;
    // Only exact matches count, so edge pixels blended with the background are left out.
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour.rgb();
    return count;
  }
  static int FirstInRow(const QImage& image, int y, QColor colour) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour.rgb()) return x;
    }
    return -1;
  }

  void SendMouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The global position is mapped from the local one so that both describe the same point.
    QMouseEvent event(type, QPointF(local), QPointF(pane.mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  }

  void SendKey(QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  }

  // Members are built in the order declared: the drawer takes view and context, and the pane takes
  // view, drawer, host and videoWindow as its parent, so all of these must stay above it.
  TempFolder folder;
  ListPreviewHost host;
  PreviewViewState view;
  PictureLoadContext context;
  PreviewDrawer drawer{view, context};
  QWidget videoWindow;
  PreviewPane pane{view, drawer, host, &videoWindow};
};

TEST_F(PreviewPaneTest, FitAutoShowsAFourByThreePhotoFullHeightAndCentred) {
  Show(AddPicture("photo.png", QSize(4000, 3000), Qt::white));
  // Height decides for 4000 x 3000 in 800 x 500. 3000 x 667 / 4000 = 500.25 fits the 500 rows, and
  // the picture starts at (800 - 667) / 2 = 66.5, rounded to 66.
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 667.0 / 4000);
  EXPECT_EQ(view.ScaledWidth, 667);
  EXPECT_EQ(view.ScaledHeight, 500);
  const QImage screen = Screen();
  EXPECT_EQ(FirstInRow(screen, 250, Qt::white), 66);
  EXPECT_EQ(CountAlongRow(screen, 250, Qt::white), 667);
  EXPECT_EQ(screen.pixel(65, 250), kBackground.rgb());
  EXPECT_EQ(screen.pixel(400, 0), QColor(Qt::white).rgb());
  EXPECT_EQ(screen.pixel(400, 499), QColor(Qt::white).rgb());
}

TEST_F(PreviewPaneTest, AtActualSizeAHundredPixelPictureCoversAHundredAndOne) {
  // Actual size is chosen before the item is shown, so the zoom stays 1.
  pane.mPrev_FitNClick(PreviewFit::kNone);
  Show(AddPicture("small.png", QSize(100, 100), Qt::red));
  const QImage screen = Screen();
  // The drawn size is one more than the picture scaled, here 101, and it is the same along both
  // axes.
  EXPECT_EQ(CountAlongRow(screen, 250, Qt::red), 101);
  EXPECT_EQ(FirstInRow(screen, 250, Qt::red), 350);  // (800 - 101) / 2 = 349.5, ties to even
  int rows = 0;
  for (int y = 0; y < screen.height(); ++y) rows += screen.pixel(400, y) == QColor(Qt::red).rgb();
  EXPECT_EQ(rows, 101);
}

TEST_F(PreviewPaneTest, AFailedLoadKeepsThePictureAndIsNotRetriedUntilAnotherItem) {
  const int good = AddPicture("good.png", QSize(40, 30), Qt::red);
  // The index is taken before push_back, so it names the bad file.
  const int bad = static_cast<int>(host.paths.size());
  host.paths.push_back(folder.file("bad.png"));
  WriteWholeFile(host.paths.back(), "not a picture at all, not even close to one");
  QSignalSpy newPictures(&pane, &PreviewPane::newPictureShown);

  Show(good);
  // The failed load leaves the red picture on screen and emits no newPictureShown.
  Show(bad);
  EXPECT_EQ(Screen().pixel(400, 250), QColor(Qt::red).rgb());
  EXPECT_EQ(newPictures.count(), 1);
  EXPECT_TRUE(host.errors.isEmpty());  // only the errors of the BMP and TIFF readers are shown

  // The file becomes readable; repaints still do not read it again.
  QImage blue(40, 30, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QString::fromStdString(host.paths[static_cast<std::size_t>(bad)]), "PNG"));
  // With the same item still current, a repaint doesn't try the file again.
  pane.repaint();
  QApplication::processEvents();
  EXPECT_EQ(Screen().pixel(400, 250), QColor(Qt::red).rgb());

  // Showing another item clears the failure, so the bad file is read again. That counts three
  // signals: good, good, and bad now readable.
  Show(good);
  Show(bad);
  EXPECT_EQ(Screen().pixel(400, 250), QColor(Qt::blue).rgb());
  EXPECT_EQ(newPictures.count(), 3);
}

TEST_F(PreviewPaneTest, ABrokenBitmapReportsItsReadersError) {
  const int index = AddPicture("broken.bmp", QSize(8, 8), Qt::green);
  std::string bytes = ReadWholeFile(host.paths.back());
  bytes.resize(54);  // the headers promise pixels that are not there
  WriteWholeFile(host.paths.back(), bytes);
  Show(index);
  // The reader's message reaches the host through ShowError, the drawer holds no picture, and only
  // the background is painted.
  EXPECT_EQ(host.errors, QStringList{QStringLiteral("the file is too short to hold a picture")});
  EXPECT_FALSE(drawer.HasPicture());
  EXPECT_EQ(Screen().pixel(400, 250), kBackground.rgb());
}

TEST_F(PreviewPaneTest, APaintFindingAnotherItemCurrentLoadsItAfterThePaint) {
  Show(AddPicture("first.png", QSize(40, 30), Qt::red));
  // The current item changes without a ShowPreviewItem call, as when the host moves on by itself.
  host.current = AddPicture("second.png", QSize(40, 30), Qt::blue);
  pane.repaint();
  EXPECT_EQ(view.LastDrawnName, host.paths[0]);  // nothing was read while painting
  // QTRY_COMPARE runs the event loop until the load deferred by the paint has happened.
  QTRY_COMPARE(QString::fromStdString(view.LastDrawnName), QString::fromStdString(host.paths[1]));
  QTRY_COMPARE(Screen().pixel(400, 250), QColor(Qt::blue).rgb());
}

TEST_F(PreviewPaneTest, DraggingStopsWhereThePictureWouldUncoverThePane) {
  pane.mPrev_FitNClick(PreviewFit::kNone);
  // At zoom 1 the 1000 x 700 picture draws as 1001 x 701, larger than the pane both ways, so
  // dragging is clamped.
  Show(AddPicture("large.png", QSize(1000, 700), Qt::yellow));
  ASSERT_EQ(view.PictureOriginX, 0);
  ASSERT_EQ(view.PictureOriginY, 0);
  SendMouse(QEvent::MouseButtonPress, QPoint(400, 250), Qt::LeftButton, Qt::LeftButton);
  // Moving far up-left is held at 800 - 1001 = -201 and 500 - 701 = -201, not at -3400. The far
  // edges meet the pane's.
  SendMouse(QEvent::MouseMove, QPoint(-3000, -3000), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(view.DragX, 800 - 1001);  // the pointer is held where the far edges meet the pane's
  EXPECT_EQ(view.DragY, 500 - 701);
  EXPECT_EQ(view.PictureOriginX, 800 - 1001);
  EXPECT_EQ(view.PictureOriginY, 500 - 701);
  // Moving far down-right is held at 0, where the picture's near edges meet the pane's.
  SendMouse(QEvent::MouseMove, QPoint(2400, 2250), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(view.PictureOriginX, 0);
  EXPECT_EQ(view.PictureOriginY, 0);
  // From the press at (400, 250), this is a drag of (-50, -10). The release adds it to the pan and
  // zeroes the drag.
  SendMouse(QEvent::MouseMove, QPoint(350, 240), Qt::NoButton, Qt::LeftButton);
  SendMouse(QEvent::MouseButtonRelease, QPoint(350, 240), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.PanX, -50);
  EXPECT_EQ(view.PanY, -10);
  EXPECT_EQ(view.DragX, 0);
  pane.repaint();
  EXPECT_EQ(view.PictureOriginX, -50);
  EXPECT_EQ(view.PictureOriginY, -10);
  EXPECT_EQ(FirstInRow(Screen(), 250, Qt::yellow), 0);
}

TEST_F(PreviewPaneTest, DraggingASmallPictureLeavesItCentred) {
  host.mediaActive = true;  // nothing holds the pointer in
  pane.mPrev_FitNClick(PreviewFit::kNone);
  // The 199 x 99 picture draws as 200 x 100 and stays centred at (800 - 200) / 2 = 300 and (500 -
  // 100) / 2 = 200, whatever the drag.
  Show(AddPicture("small.png", QSize(199, 99), Qt::green));
  SendMouse(QEvent::MouseButtonPress, QPoint(400, 250), Qt::LeftButton, Qt::LeftButton);
  SendMouse(QEvent::MouseMove, QPoint(100, 50), Qt::NoButton, Qt::LeftButton);
  SendMouse(QEvent::MouseButtonRelease, QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
  pane.repaint();
  EXPECT_EQ(view.PictureOriginX, 300);
  EXPECT_EQ(view.PictureOriginY, 200);
  EXPECT_EQ(FirstInRow(Screen(), 250, Qt::green), 300);
}

TEST_F(PreviewPaneTest, TheWheelScrollsAnimatedAndStopsAtTheTopEdge) {
  pane.mPrev_FitNClick(PreviewFit::kNone);
  // 799 x 2999 draws as 800 x 3000: it fills the width and scrolls only along its height.
  Show(AddPicture("tall.png", QSize(799, 2999), Qt::cyan));
  view.PanY = 0;  // start at the top
  // LastZoom is set equal to the zoom so the next paint sees no zoom change and keeps PanY at 0
  // rather than moving it for a new zoom.
  view.LastZoom = view.ZoomFactor;
  pane.repaint();
  QSignalSpy finished(&pane.scroller(), &PreviewScroller::finished);
  // An angle delta of -120 is one notch toward the user. The scroller animates the pan and emits
  // finished when it is done.
  QWheelEvent down(QPointF(400, 250), QPointF(pane.mapToGlobal(QPoint(400, 250))), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&pane, &down);
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(view.PanY, -3 * PreviewScroller::kAnimatedSteps);
  EXPECT_EQ(view.PictureOriginY, -3 * PreviewScroller::kAnimatedSteps);

  view.PanY = -100;
  // One notch back up from -100 stops at the top edge.
  pane.PreviewWheel(1, false);
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(view.PanY, 0);  // the last step stops at the edge instead of short of it
}

TEST_F(PreviewPaneTest, AnArrowKeyScrollsToTheFarEdgeAndItsReleaseStops) {
  pane.mPrev_FitNClick(PreviewFit::kNone);
  Show(AddPicture("tall.png", QSize(799, 599), Qt::cyan));
  view.PanY = 0;
  view.LastZoom = view.ZoomFactor;
  pane.repaint();
  QSignalSpy finished(&pane.scroller(), &PreviewScroller::finished);

  // A press released at once moves by a single pixel, and finished comes without waiting on the
  // event loop.
  SendKey(QEvent::KeyPress, Qt::Key_Down);
  SendKey(QEvent::KeyRelease, Qt::Key_Down);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(view.PanY, -1);

  // A held key scrolls until the far edge. 599 rows draw as 600, so the pan stops at 500 - 600.
  SendKey(QEvent::KeyPress, Qt::Key_Down);
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(view.PanY, 500 - 600);
  EXPECT_EQ(view.PictureOriginY, 500 - 600);
}

TEST_F(PreviewPaneTest, ZoomStepsNeedAPictureAndTurnTheFitOff) {
  QSignalSpy captions(&pane, &PreviewPane::zoomTextChanged);
  // With no picture, ZoomIn changes nothing: the fit stays auto and the zoom stays 1.
  pane.ZoomIn();
  EXPECT_EQ(view.FitMode, PreviewFit::kAuto);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 1.0);

  Show(AddPicture("photo.png", QSize(400, 250), Qt::white));
  // 400 x 250 draws as 401 x 251. Fit Auto fills 800 x 500 at zoom 2.
  ASSERT_DOUBLE_EQ(view.ZoomFactor, 2.0);
  // The zoom step turns the fit off, checks Actual Size in the menus and emits the new caption for
  // 2.132.
  pane.ZoomIn();
  EXPECT_EQ(view.FitMode, PreviewFit::kNone);
  EXPECT_NEAR(view.ZoomFactor, 2.0 + (8.0 + 4.0 + 2.0) / 2000 + 0.125, 1e-12);
  EXPECT_TRUE(pane.menus().mPrev_FitN->isChecked());
  ASSERT_FALSE(captions.isEmpty());
  EXPECT_EQ(captions.last().at(0).toString(), ZoomCaption(2.132));
  EXPECT_EQ(view.ScaledWidth, 855);  // 401 x 2.132
}

TEST_F(PreviewPaneTest, DigitsZoomToTheirFactorAndZeroFitsAgain) {
  Show(AddPicture("photo.png", QSize(400, 250), Qt::white));
  // The digit 3 sets zoom 3 with no fit, so the width is 401 x 3 = 1203.
  SendKey(QEvent::KeyPress, Qt::Key_3);
  EXPECT_EQ(view.FitMode, PreviewFit::kNone);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 3.0);
  EXPECT_EQ(view.ScaledWidth, 1203);
  // Zero, here from the keypad, returns to Fit Auto and its zoom of 2.
  QKeyEvent keypadZero(QEvent::KeyPress, Qt::Key_0, Qt::KeypadModifier);
  QApplication::sendEvent(&pane, &keypadZero);
  EXPECT_EQ(view.FitMode, PreviewFit::kAuto);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 2.0);
  EXPECT_TRUE(pane.menus().mPrev_FitA->isChecked());
}

TEST_F(PreviewPaneTest, ShowingAnItemKeepsZoomAndFitButForgetsThePan) {
  // Zoom tag 2000 sets zoom 2 with the fit off, before any item is shown.
  pane.MenuZoom_Actions(2000);
  const int first = AddPicture("a.png", QSize(999, 999), Qt::white);
  const int second = AddPicture("b.png", QSize(999, 999), Qt::black);
  Show(first);
  // This pan belongs to the first item and is dropped when the second is shown.
  view.PanX = view.PanY = -700;
  pane.repaint();
  Show(second);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 2.0);
  EXPECT_EQ(view.FitMode, PreviewFit::kNone);
  EXPECT_EQ(view.PictureOriginX, -400);  // the centre of the actual-size view, doubled
  EXPECT_EQ(view.PictureOriginY, -250);
}

// The test assumes a single monitor. Points on that monitor and points far outside it both give
// monitor 0.
TEST(MonitorAtPoint, IsZeroWithOneMonitor) {
  EXPECT_EQ(MonitorAtPoint(QPoint(10, 10)), 0);
  EXPECT_EQ(MonitorAtPoint(QPoint(-100000, -100000)), 0);
}

}  // namespace
}  // namespace orvane
