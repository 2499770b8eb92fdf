#include <QLabel>

#include <filesystem>

#include "browser_window_fixture.h"
#include "media/main_window_playback.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "shell/browsing/browser_playback.h"

namespace orvane::testing {
namespace {

std::string Clip(const char* name) { return std::string(ORVANE_SOURCE_DIR) + "/tests/media/clips/" + name; }

// The four JPEGs and media files beside them, listed anew with F5 as a
// person would after copying them in.
class BrowserWindowPlaybackTest : public BrowserWindowTest {
 protected:
  void AddMedia(const std::vector<std::pair<const char*, std::string>>& files) {
    for (const auto& [clip, name] : files) std::filesystem::copy_file(Clip(clip), photos + "/" + name);
    Key(Qt::Key_F5);
    const int expected = 4 + static_cast<int>(files.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == expected && !browsing->sequence().workerRunning(); }, 20000));
  }
  int IndexOf(const char* name) const { return browsing->FindFileByName(QByteArray(name)); }

  MediaPanelWidget* panel() const { return qobject_cast<MediaPanelWidget*>(window->mediaControlPanel()); }
  QWidget* video() const { return window->findChild<QWidget*>(QStringLiteral("videoSurface")); }
  MainWindowPlayback& playback() { return browser->playback().playback(); }

  // A left click on media-face button `index` of the main window's panel.
  void ClickPanelButton(int index) {
    const QRect button = media_panel::kMediaButtons[static_cast<std::size_t>(index)].home;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, panel()->mapTo(window.get(), button.center()));
  }
  // Waits for a frame, then pauses with the panel's button, so that a short
  // clip does not end under the test.
  void WaitForFrameAndPause() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().rendersVideo() && video()->isVisible(); }, 20000));
    ClickPanelButton(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().state() == MediaEngine::State::kPaused; }, 20000));
  }
  // How much of the video's picture is not black.
  static bool ShowsPicture(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    const QColor centre = shot.pixelColor(shot.rect().center());
    return centre.lightness() > 20;
  }
};

TEST_F(BrowserWindowPlaybackTest, ClickingAVideoCellPlaysItInThePreviewOnTheMediaFace) {
  AddMedia({{"clip.avi", "v.avi"}});
  EXPECT_FALSE(panel()->control().mediaFace());
  ClickCell(IndexOf("v.avi"));
  WaitForFrameAndPause();
  EXPECT_TRUE(panel()->control().mediaFace());
  EXPECT_FALSE(browsing->zoomCaption().isVisible());
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  EXPECT_EQ(video()->geometry(), window->previewPane()->rect());
  EXPECT_TRUE(ShowsPicture(video()));

  // A picture takes the pane back and the picture face returns.
  ClickCell(IndexOf("p1.jpg"));
  EXPECT_FALSE(video()->isVisible());
  EXPECT_FALSE(panel()->control().mediaFace());
  EXPECT_TRUE(browsing->zoomCaption().isVisible());
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kInactive);
}

TEST_F(BrowserWindowPlaybackTest, HidingThePreviewMovesTheVideoIntoItsCellAndShowingItBringsItBack) {
  AddMedia({{"clip.avi", "v.avi"}});
  const int index = IndexOf("v.avi");
  ClickCell(index);
  WaitForFrameAndPause();

  ClickToolBarButton(top_bar::kTogglePreview);
  ASSERT_FALSE(window->previewPane()->isVisible());
  EXPECT_EQ(video()->parentWidget(), thumbnails());
  EXPECT_TRUE(video()->isVisible());
  EXPECT_EQ(playback().CellVideoIndex(), index);
  EXPECT_TRUE(QRect(CellCentre(index) - QPoint(60, 60), QSize(120, 120)).contains(video()->geometry().center()));

  ClickToolBarButton(top_bar::kTogglePreview);
  ASSERT_TRUE(window->previewPane()->isVisible());
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  EXPECT_EQ(playback().CellVideoIndex(), -1);
}

TEST_F(BrowserWindowPlaybackTest, StopButtonEndsPlaybackAndPlayStartsTheCurrentFileAgain) {
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  WaitForFrameAndPause();
  ClickPanelButton(1);
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kInactive);
  EXPECT_FALSE(video()->isVisible());
  ClickPanelButton(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return video()->isVisible(); }, 20000));
}

}  // namespace
}  // namespace orvane::testing
