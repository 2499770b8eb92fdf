/*
 * Drives media playback through the real window. BrowserWindowPlaybackTest adds ".wma" to the
 * stored media kinds before the base SetUp runs, copies clips from the source tree into the photo
 * folder and relists it with F5. The tests then click cells, the media panel's buttons and the
 * media menu, and read the MainWindowPlayback held by the BrowserAssembly: its engine state and
 * position, the video widget's parent (the preview pane, the grid's paint box or the fullscreen
 * viewer) and the last media path. BrowserWindowWindowedVideoTest runs the same fixture with
 * videoSurfaceOff set on the command line. Many steps poll with qWaitFor because listing and
 * playback finish only after later events.
 */
#include <QLabel>

#include <cstdio>
#include <filesystem>

#include "browser_window_fixture.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "media/main_window_playback.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "settings/media_kinds_setting.h"
#include "shell/browsing/browser_playback.h"
#include "shell/window/layout_menu.h"
#include "shell/window/skinned_status_bar.h"
#include "shell/window/top_band.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane::testing {
namespace {

// ORVANE_SOURCE_DIR comes from the build; the clips are read from the source tree, not copied into
// the build.
std::string Clip(const char* name) { return std::string(ORVANE_SOURCE_DIR) + "/tests/media/clips/" + name; }

// The four JPEGs and media files beside them, listed anew with F5 as a
// person would after copying them in.
class BrowserWindowPlaybackTest : public BrowserWindowTest {
 protected:
  // ".wma" files are listed too, as a person adds them in the options.
  void SetUp() override {
    // Must come before BrowserWindowTest::SetUp, which builds the run state and the window from
    // this store.
    std::vector<std::string> kinds = MediaKindLines(DefaultMediaKinds());
    kinds.push_back("wma=1");
    SaveMediaKinds(store, kinds);
    BrowserWindowTest::SetUp();
  }
  // Each clip is copied under the given name; std::filesystem::copy_file throws if that name
  // already exists. The expected count is the four JPEGs plus the new files, so three files give
  // 7.
  void AddMedia(const std::vector<std::pair<const char*, std::string>>& files) {
    for (const auto& [clip, name] : files) std::filesystem::copy_file(Clip(clip), photos + "/" + name);
    Key(Qt::Key_F5);
    const int expected = 4 + static_cast<int>(files.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == expected && !browsing->sequence().workerRunning(); }, 20000));
  }
  // Cell indices follow the listing's order, so names are looked up again after each relisting.
  int IndexOf(const char* name) const { return browsing->FindFileByName(QByteArray(name)); }

  // qobject_cast gives null if the window's panel is some other widget.
  MediaPanelWidget* panel() const { return qobject_cast<MediaPanelWidget*>(window->mediaControlPanel()); }
  MainWindowPlayback& playback() const { return browser->playback().playback(); }
  QWidget* video() const { return playback().videoWidget(); }

  // A left click on media-face button `index` of the main window's panel.
  void ClickPanelButton(int index) {
    // The button's rectangle comes from the skin layout table in panel coordinates; it is mapped
    // into the window because the click goes to the window handle, which routes it to the widget
    // underneath.
    const QRect button = media_panel::kMediaButtons[static_cast<std::size_t>(index)].home;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, panel()->mapTo(window.get(), button.center()));
  }
  // Picks an entry of the media menu, opened from the panel's "Play Options".
  void PickMediaMenuEntry(const char* name) {
    // Entries are found by object name, not by caption.
    ClickPanelButton(9);
    QMenu& menu = playback().menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 5000));
    QAction* entry = menu.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(entry, nullptr) << name;
    PickMenuEntry(&menu, entry);
  }
  // Waits for a frame, then pauses with the panel's button, so that a short
  // clip does not end under the test.
  void WaitForFrameAndPause() {
    // Waits until the engine renders video and the widget is visible; button 0 then pauses, and
    // the paused state is itself polled.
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

// Before any click the panel shows the picture face; once a frame shows, the video fills the whole
// preview pane and the zoom caption is hidden.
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
  // Selecting a picture ends playback entirely, not just pauses it.
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kInactive);
}

TEST_F(BrowserWindowPlaybackTest, HidingThePreviewMovesTheVideoIntoItsCellAndShowingItBringsItBack) {
  AddMedia({{"clip.avi", "v.avi"}});
  const int index = IndexOf("v.avi");
  ClickCell(index);
  WaitForFrameAndPause();

  // With the preview hidden the video moves into the grid's paint box and the playback records
  // which cell holds it; its centre must lie within a 120 by 120 square around that cell's centre.
  ClickToolBarButton(top_bar::kTogglePreview);
  ASSERT_FALSE(window->previewPane()->isVisible());
  EXPECT_EQ(video()->parentWidget(), thumbnails());
  EXPECT_TRUE(video()->isVisible());
  EXPECT_EQ(playback().CellVideoIndex(), index);
  EXPECT_TRUE(QRect(CellCentre(index) - QPoint(60, 60), QSize(120, 120)).contains(video()->geometry().center()));

  ClickToolBarButton(top_bar::kTogglePreview);
  ASSERT_TRUE(window->previewPane()->isVisible());
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  // Shown again, the preview takes the video back and the cell index returns to -1.
  EXPECT_EQ(playback().CellVideoIndex(), -1);
}

TEST_F(BrowserWindowPlaybackTest, StopButtonEndsPlaybackAndPlayStartsTheCurrentFileAgain) {
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  WaitForFrameAndPause();
  // Button 1 stops: the engine goes inactive and the video hides; button 0 then starts the current
  // file again.
  ClickPanelButton(1);
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kInactive);
  EXPECT_FALSE(video()->isVisible());
  ClickPanelButton(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return video()->isVisible(); }, 20000));
}

// A ".wma" plays when selected directly, but when the playlist goes on from "a.avi" it skips
// "b.wma", lands on "c.wav" and, after it, goes inactive instead of wrapping back to "a.avi".
TEST_F(BrowserWindowPlaybackTest, PlaylistSkipsWmaAndStopsAfterTheLastItemWithoutWrapping) {
  AddMedia({{"short.avi", "a.avi"}, {"tone.wma", "b.wma"}, {"tone.wav", "c.wav"}});
  // Selected, a ".wma" plays.
  ClickCell(IndexOf("b.wma"));
  EXPECT_TRUE(panel()->control().mediaFace());
  ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().position() > 0; }, 20000));
  EXPECT_TRUE(playback().lastMediaPath().endsWith(QStringLiteral("b.wma")));

  // From "a.avi" the playlist goes on to "c.wav", past the ".wma", and ends there.
  ClickCell(IndexOf("a.avi"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->CurrentIndex() == IndexOf("c.wav"); }, 20000));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return playback().engine().state() == MediaEngine::State::kInactive; }, 20000));
  EXPECT_EQ(browsing->CurrentIndex(), IndexOf("c.wav"));
  EXPECT_TRUE(playback().lastMediaPath().endsWith(QStringLiteral("c.wav")));
}

TEST_F(BrowserWindowPlaybackTest, RepeatModeFromTheMediaMenuPlaysTheSameFileAgain) {
  AddMedia({{"short.avi", "a.avi"}, {"tone.wav", "c.wav"}});
  ClickCell(IndexOf("a.avi"));
  // Repeat mode is on and playlist mode off after this entry.
  PickMediaMenuEntry("menuMedia_ModeRepeat");
  EXPECT_TRUE(panel()->control().modes().repeat);
  EXPECT_FALSE(panel()->control().modes().playlist);

  int ends = 0;
  // Counts the engine's finished signals; after the first end, playback must start again on the
  // same file, not move to "c.wav".
  QObject::connect(&playback().engine(), &MediaEngine::finished, [&] { ++ends; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends >= 1; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().position() > 0; }, 20000));
  EXPECT_EQ(browsing->CurrentIndex(), IndexOf("a.avi"));
  EXPECT_NE(playback().engine().state(), MediaEngine::State::kInactive);
}

TEST_F(BrowserWindowPlaybackTest, TheWheelOverTheVideoStepsToTheNextMediaItemPastWma) {
  AddMedia({{"clip.avi", "a.avi"}, {"tone.wma", "b.wma"}, {"tone.wav", "c.wav"}});
  ClickCell(IndexOf("a.avi"));
  WaitForFrameAndPause();
  // One notch towards the user over the video moves to the next media item, past "b.wma"; the
  // check follows at once, without waiting.
  Wheel(video(), video()->rect().center(), -1);
  EXPECT_EQ(browsing->CurrentIndex(), IndexOf("c.wav"));
  EXPECT_TRUE(playback().lastMediaPath().endsWith(QStringLiteral("c.wav")));
}

TEST_F(BrowserWindowPlaybackTest, DoubleClickPlaysFullscreenAndEscReturnsTheVideoStillPlaying) {
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  // The video is paused before going fullscreen; the viewer resumes it, and Esc leaves it playing
  // back in the preview pane.
  PickMediaMenuEntry("menuMedia_ModeRepeat");  // the clip never ends under the test
  WaitForFrameAndPause();
  QTest::mouseDClick(video(), Qt::LeftButton, {}, video()->rect().center());
  FullscreenViewer& viewer = browsing->viewer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isVisible(); }, 5000));
  EXPECT_EQ(video()->parentWidget(), &viewer);
  EXPECT_TRUE(video()->isVisible());
  EXPECT_TRUE(browsing->viewerPanel()->control().mediaFace());

  QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isVisible(); }, 5000));
  // Going fullscreen resumed it; coming back does not stop it.
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kPlaying);
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  EXPECT_TRUE(video()->isVisible());
}

TEST_F(BrowserWindowPlaybackTest, DoubleClickOnAMediaThumbnailPlaysItFullscreenAndEscBringsItBack) {
  AddMedia({{"clip.avi", "v.avi"}});
  const int index = IndexOf("v.avi");
  ClickCell(index);
  PickMediaMenuEntry("menuMedia_ModeRepeat");  // the clip never ends under the test
  WaitForFrameAndPause();
  // Two clicks on the cell as the window system delivers them.
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, thumbnails()->mapTo(window.get(), CellCentre(index)));
  FullscreenViewer& viewer = browsing->viewer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isVisible(); }, 5000));
  EXPECT_EQ(browsing->CurrentIndex(), index);
  EXPECT_EQ(video()->parentWidget(), &viewer);
  EXPECT_TRUE(video()->isVisible());
  EXPECT_TRUE(browsing->viewerPanel()->control().mediaFace());
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kPlaying);

  QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.isVisible(); }, 5000));
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  EXPECT_TRUE(video()->isVisible());
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kPlaying);
}

// Resizing repaints the top bar step by step and a playing file repaints
// the panel lying on it many times a second: the bar is stretched out of
// its skin only when its width or its look changed.
TEST_F(BrowserWindowPlaybackTest, TheTopBarIsComposedOncePerChangeNotOncePerPaint) {
  // compositions() counts how often the band rebuilt its bar from the skin. While playing, a
  // position gain of 300 must add none; each width change must add exactly one despite three
  // repaints; a height change alone must add none.
  auto* band = window->findChild<TopBand*>(QStringLiteral("topBand"));
  ASSERT_NE(band, nullptr);
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  PickMediaMenuEntry("menuMedia_ModeRepeat");  // the clip never ends under the test
  ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().position() > 0; }, 20000));
  int before = band->compositions();
  const qint64 from = playback().engine().position();
  ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().position() > from + 300; }, 20000));
  EXPECT_EQ(band->compositions(), before);

  ClickPanelButton(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return playback().engine().state() == MediaEngine::State::kPaused; }, 20000));
  for (const int width : {1040, 1100, 1160}) {
    before = band->compositions();
    window->resize(width, window->height());
    // Waits until the resize has taken effect before repainting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return band->width() > 0 && window->width() == width; }, 5000));
    for (int paint = 0; paint < 3; ++paint) window->repaint();
    EXPECT_EQ(band->compositions(), before + 1) << width;
  }
  before = band->compositions();
  const int lower = window->height() - 60;
  window->resize(window->width(), lower);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() == lower; }, 5000));
  window->repaint();
  EXPECT_EQ(band->compositions(), before);
}

TEST_F(BrowserWindowPlaybackTest, PlayInNewWindowStartsThePlayerWithTheFileAsOneArgument) {
  AddMedia({{"clip.avi", "my clip.avi"}, {"tone.wma", "b.wma"}});
  // A stand-in player that writes down what it was given.
  const std::string script = folder.file("player.sh"), said = folder.file("said.txt");
  {
    std::FILE* out = std::fopen(script.c_str(), "w");
    std::fprintf(out, "#!/bin/sh\nprintf '%%s|%%s' \"$#\" \"$1\" > '%s'\n", said.c_str());
    std::fclose(out);
    // owner_all makes the script executable by its owner and replaces any other permission bits.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  playback().SetPlayerProgram(QString::fromStdString(script));
  // A ".wma" is not handed over.
  ClickCell(IndexOf("b.wma"));
  PickMediaMenuEntry("menuMedia_NewWindow");
  QTest::qWait(300);
  EXPECT_FALSE(std::filesystem::exists(said));

  ClickCell(IndexOf("my clip.avi"));
  PickMediaMenuEntry("menuMedia_NewWindow");
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(said) && std::filesystem::file_size(said) > 0; },
                              20000));
  std::FILE* in = std::fopen(said.c_str(), "r");
  // Zeroed and read up to one byte short of its size, so the text fits with room to spare.
  char text[4096] = {};
  const std::size_t length = std::fread(text, 1, sizeof(text) - 1, in);
  std::fclose(in);
  EXPECT_EQ(std::string(text, length), "1|" + photos + "/my clip.avi");
}

TEST_F(BrowserWindowPlaybackTest, TheCurrentFrameBecomesTheThumbnailTheCacheServes) {
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  WaitForFrameAndPause();
  // Storing the frame as a thumbnail leaves the engine paused.
  PickMediaMenuEntry("menuMedia_Thumbnail");
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kPaused);

  const FileRecord& record = browsing->sequence().list()[static_cast<std::size_t>(IndexOf("v.avi"))];
  // Opens the folder's existing cache only; the entry is looked up by the file's name, size and
  // time from the listing.
  auto cache = OpenFolderCache(photos, {run->settings.UnifiedCache, run->settings.CacheFolder},
                               CacheOpening::kExistingOnly);
  ASSERT_TRUE(cache);
  const std::optional<CacheHit> hit = (*cache)->ReadThumbnail({record.Name, record.Size, record.FileTime});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Info.TypeName, "MEDI");
  EXPECT_EQ(hit->Info.Width, 64);
  EXPECT_EQ(hit->Info.Height, 48);
}

TEST_F(BrowserWindowPlaybackTest, AnAviOfNoKnownKindSaysSoAndLeavesTheBrowserWorking) {
  {
    // A file that starts with "RIFF" but holds nothing playable; with "v.avi" the folder then
    // lists six files.
    std::FILE* out = std::fopen((photos + "/bad.avi").c_str(), "w");
    std::fputs("RIFF but nothing a player knows", out);
    std::fclose(out);
  }
  std::filesystem::copy_file(Clip("clip.avi"), photos + "/v.avi");
  Key(Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == 6 && !browsing->sequence().workerRunning(); }, 20000));
  ClickCell(IndexOf("bad.avi"));
  const SkinnedStatusBar* status = window->skinnedStatusBar();
  // The status bar's summary panel reports the failing file by name; the engine stays inactive and
  // the video hidden, and the next file still plays.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return status->panelText(SkinnedStatusBar::kSummaryPanel).startsWith(QStringLiteral("bad.avi: ")); },
      20000));
  EXPECT_EQ(playback().engine().state(), MediaEngine::State::kInactive);
  EXPECT_FALSE(video()->isVisible());
  // The next file plays as usual.
  ClickCell(IndexOf("v.avi"));
  WaitForFrameAndPause();
}

// "--dsvmr" on the command line: the video goes to Qt's video widget.
class BrowserWindowWindowedVideoTest : public BrowserWindowPlaybackTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which passes commandLine into the RunState it builds.
    commandLine.videoSurfaceOff = true;
    BrowserWindowPlaybackTest::SetUp();
  }
};

TEST_F(BrowserWindowWindowedVideoTest, TheSwitchPlaysThroughTheVideoWidgetInThePreview) {
  // The switch shows in the run's settings as VideoMixingRenderer off.
  EXPECT_FALSE(run->settings.VideoMixingRenderer);
  AddMedia({{"clip.avi", "v.avi"}});
  ClickCell(IndexOf("v.avi"));
  QWidget* widget = video();
  EXPECT_EQ(widget->objectName(), QStringLiteral("videoWidget"));
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->parentWidget(), window->previewPane());
  EXPECT_TRUE(panel()->control().mediaFace());
}

// The preview is hidden first; starting a video shows it again, and the tool bar and the layout
// menu's check follow.
TEST_F(BrowserWindowWindowedVideoTest, PlayingWithThePreviewHiddenShowsThePreviewFirst) {
  AddMedia({{"clip.avi", "v.avi"}});
  ClickToolBarButton(top_bar::kTogglePreview);
  ASSERT_FALSE(window->previewPane()->isVisible());
  ASSERT_FALSE(window->toolBar().previewShown());
  ClickCell(IndexOf("v.avi"));
  EXPECT_TRUE(window->previewPane()->isVisible());
  EXPECT_TRUE(window->toolBar().previewShown());
  EXPECT_TRUE(window->layoutMenu()->showPreviewAction->isChecked());
  EXPECT_EQ(video()->parentWidget(), window->previewPane());
  EXPECT_TRUE(video()->isVisible());
}

}  // namespace
}  // namespace orvane::testing
