// The fullscreen viewer as a person opens and drives it from the main
// window: Enter on a thumbnail, keys and the wheel in the viewer, the
// neighbouring folder, the mosaic and back.

#include <QTest>

#include <filesystem>

#include "browser_window_fixture.h"
#include "preview/preview_pane.h"
#include "preview/transition_animation.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {
namespace {

class BrowserWindowViewerTest : public testing::BrowserWindowTest {
 protected:
  // A folder after the pictures' one in the tree, with two pictures.
  void SetUp() override {
    std::filesystem::create_directories(more);
    for (int i = 4; i < 6; ++i) Picture(more, "m", i);
    BrowserWindowTest::SetUp();
  }

  FullscreenViewer& Viewer() { return browsing->viewer(); }
  void ViewerKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Viewer().windowHandle(), static_cast<Qt::Key>(key), modifiers);
  }
  // The fixture's picture the viewer shows in its middle; -1 for none.
  int PictureOnViewer() {
    const QImage shot = Viewer().grab().toImage();
    const QColor colour = shot.pixelColor(shot.rect().center());
    if (colour.hsvSaturation() < 100) return -1;
    return (colour.hsvHue() + 30) / 60 % 6;
  }
  void OpenOnCell(int index) {
    ClickCell(index);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewer().isVisible(); }, 5000)) << "Enter opened no viewer";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Viewer()));
  }

  std::string more = folder.file("q_more");
};

TEST_F(BrowserWindowViewerTest, EnterShowsTheCurrentPictureAndStepsMoveTheGridAlong) {
  OpenOnCell(1);
  EXPECT_EQ(PictureOnViewer(), 1);

  ViewerKey(Qt::Key_PageDown);
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  EXPECT_EQ(PictureOnViewer(), 2);
  ViewerKey(Qt::Key_Space);
  EXPECT_EQ(PictureOnViewer(), 3);
  ViewerKey(Qt::Key_PageUp);
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  Wheel(&Viewer(), Viewer().rect().center(), -1);  // towards the user: on
  EXPECT_EQ(browsing->CurrentIndex(), 3);

  ViewerKey(Qt::Key_Escape);
  EXPECT_FALSE(Viewer().isVisible());
  EXPECT_EQ(browsing->currentFileName(), "p3.jpg");
}

TEST_F(BrowserWindowViewerTest, PastTheLastPictureTheNextFolderIsNamedAndItsFirstPictureFollows) {
  OpenOnCell(3);
  ViewerKey(Qt::Key_F5);
  EXPECT_TRUE(Viewer().slideShowRunning());
  ViewerKey(Qt::Key_PageDown);

  EXPECT_FALSE(Viewer().slideShowRunning()) << "the show went on past the folder's end";
  EXPECT_EQ(browsing->shownFolder(), more);
  EXPECT_EQ(Viewer().folderLabel(), QString::fromStdString("Next folder: " + more + "   (2 images)"));
  EXPECT_EQ(PictureOnViewer(), -1) << "the viewer should stand black until the next step";

  ViewerKey(Qt::Key_PageDown);
  EXPECT_EQ(browsing->currentFileName(), "m4.jpg");
  EXPECT_EQ(PictureOnViewer(), 4);
  EXPECT_TRUE(Viewer().folderLabel().isEmpty());

  // Back over the first picture: the previous folder, then its last picture.
  ViewerKey(Qt::Key_PageUp);
  EXPECT_EQ(browsing->shownFolder(), photos);
  ViewerKey(Qt::Key_PageUp);
  EXPECT_EQ(browsing->currentFileName(), "p3.jpg");
  EXPECT_EQ(PictureOnViewer(), 3);
}

TEST_F(BrowserWindowViewerTest, TheMosaicShowsAPageAndADoubleClickedCellOpensAsASlide) {
  OpenOnCell(0);
  ViewerKey(Qt::Key_F2);
  EXPECT_TRUE(Viewer().mosaicMode());
  const QRect second = MosaicCellRect(ComputeMosaicGrid(3, Viewer().screen()->size()), 2);
  QTest::mouseDClick(&Viewer(), Qt::LeftButton, {}, second.center());
  EXPECT_FALSE(Viewer().mosaicMode());
  EXPECT_EQ(browsing->currentFileName(), "p2.jpg");
  EXPECT_EQ(PictureOnViewer(), 2);

  ViewerKey(Qt::Key_Return);
  EXPECT_FALSE(Viewer().isVisible());
  EXPECT_EQ(browsing->currentFileName(), "p2.jpg");
}

// With the horizontal wipe chosen in the options, on a clock that stands
// still until a key ends the reveal.
class BrowserWindowRevealTest : public BrowserWindowViewerTest {
 protected:
  void SetUp() override {
    WriteSettingInteger(store, kSectionAppRenderer, "PreviewEffects", 1);
    BrowserWindowViewerTest::SetUp();
  }
  // The widget's own drawing, without the viewer's panel and label over it.
  static QImage Shot(QWidget& widget) {
    QImage shot(widget.size(), QImage::Format_RGB32);
    widget.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return shot;
  }
  static QImage Composed(TransitionAnimation& reveal) {
    return reveal.composed().convertToFormat(QImage::Format_RGB32);
  }
  static int Hue(const QImage& shot, QPoint at) { return (shot.pixelColor(at).hsvHue() + 30) / 60 % 6; }
};

TEST_F(BrowserWindowRevealTest, TheViewerWipesTheNextPictureInAndAKeyEndsTheWipeOnTheWholePicture) {
  OpenOnCell(1);
  TransitionAnimation& reveal = Viewer().transition();
  reveal.SetClock([] { return 0; });
  ViewerKey(Qt::Key_PageDown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reveal.running(); }, 5000)) << "no reveal started";

  const QImage middle = Shot(Viewer());
  const QPoint centre = middle.rect().center();
  EXPECT_EQ(Hue(middle, centre), 2) << "the wipe opens in the middle";
  EXPECT_EQ(Hue(middle, centre - QPoint(40, 0)), 1) << "the old picture stays beside the opening";
  EXPECT_NE(middle, Composed(reveal));

  ViewerKey(Qt::Key_B);
  EXPECT_FALSE(reveal.running());
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  EXPECT_EQ(Shot(Viewer()), Composed(reveal));
}

TEST_F(BrowserWindowRevealTest, ThePreviewPaneWipesTooAndAnyKeyEndsIt) {
  ClickCell(0);
  PreviewPane& pane = browsing->previewPane();
  TransitionAnimation& reveal = pane.transition();
  reveal.SetClock([] { return 0; });
  ClickCell(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reveal.running(); }, 5000)) << "no reveal started";
  const QImage middle = Shot(pane);
  EXPECT_EQ(Hue(middle, middle.rect().center()), 3);
  EXPECT_NE(middle, Composed(reveal));

  Key(Qt::Key_Shift);
  EXPECT_FALSE(reveal.running());
  EXPECT_EQ(Shot(pane), Composed(reveal));
  EXPECT_EQ(browsing->CurrentIndex(), 3);
}

}  // namespace
}  // namespace orvane
