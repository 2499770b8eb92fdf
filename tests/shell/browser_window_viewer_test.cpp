// The fullscreen viewer as a person opens and drives it from the main
// window: Enter on a thumbnail, keys and the wheel in the viewer, the
// neighbouring folder, the mosaic and back.

#include <QTest>

#include <filesystem>

#include "browser_window_fixture.h"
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

}  // namespace
}  // namespace orvane
