/*
 * Drives a MainWindow built over a RunState and a SettingsStore against a real settings file in a
 * temporary folder, then checks what the window wrote by parsing that file or reading single
 * values. Each test builds the store first, then the RunState from it, then the window. Layout
 * records and the clean-close mark are checked after close, where the tests expect them to be
 * written. The fixture points XDG_CACHE_HOME into the temporary folder, so the cache folder the
 * window creates lands there too.
 */
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFrame>
#include <QTest>
#include <filesystem>

#include "platform/settings_file/reg_text.h"
#include "qt_test_application.h"
#include "settings/settings_access.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

using Lines = std::vector<std::string>;

class MainWindowTest : public ::testing::Test {
 protected:
  // Overwrites the variable for the whole process (third argument 1), so the CacheStorage default
  // in the first test's table is derived from this temporary folder.
  void SetUp() override { ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1); }

  TempFolder folder;
  // The config subfolder is not created by the fixture; the first test parses this file right
  // after building the window.
  std::string path = folder.file("config/settings.reg");
  // Hook handed to RunState in the first test; its two lines reappear in the stored FilterMedia
  // value, each ended by CR LF.
  DefaultMediaKindsHook mediaKinds = [] { return Lines{"JPG=1", "MPG=1"}; };
};

// Copies text byte for byte into the binary value kind, so a binary setting can be compared with a
// readable string.
SettingBytes Bytes(std::string_view text) { return SettingBytes(text.begin(), text.end()); }

TEST_F(MainWindowTest, ACleanProfileStartCreatesEveryValueWithItsDefault) {
  SettingsStore store(path);
  RunState run(store, StartRequest{}, mediaKinds);
  MainWindow window(run);

  // One row per value expected in a fresh settings file; the count check below makes the table
  // exhaustive, so a new default value also needs a new row here.
  const struct {
    const char* section;
    const char* name;
    SettingValue value;
  } table[] = {
      {"AppRenderer", "CacheStorage", folder.file("cache") + "/Orvane1000/Cache/"},
      {"AppRenderer", "CacheActivate", 1},
      {"AppRenderer", "CacheMode", 1},
      {"AppRenderer", "RenderQuality", 1},
      {"AppRenderer", "ThumbSizeWidth", 96},
      {"AppRenderer", "ThumbSizeHeight", 72},
      {"AppRenderer", "ThumbFrameW", 6},
      {"AppRenderer", "ThumbShowFrames", 1},
      {"AppRenderer", "ThumbShowFileName", 1},
      {"AppRenderer", "ThumbShowFileSize", 1},
      {"AppRenderer", "ThumbShowFileDate", 1},
      {"AppRenderer", "ThumbShowFileProp", 0},
      {"AppRenderer", "PreviewMon", 1},
      {"AppRenderer", "PreviewEffects", 0},
      {"AppRenderer", "DeleteToTrash", 1},
      {"AppRenderer", "ExifThumbs", 1},
      {"AppRenderer", "PreviewMosaics", 3},
      {"AppRenderer", "PreviewMosaicsQty", 1},
      {"AppRenderer", "ColorThumbBack", -16777201},
      {"AppRenderer", "ColorThumbText", 0},
      {"AppRenderer", "ColorPreview", 0},
      {"AppLayout", "BE_OS", 0},
      {"AppLayout", "DesktopItem", 1},
      {"StartUp", "LastOK", 1},
      {"StartUp", "LastFolder", std::string()},
      {"StartUp", "LastFile", std::string()},
      {"StartUp", "FilterMedia", Bytes("JPG=1\r\nMPG=1\r\n")},
      {"StartUp", "FilterSize0", -1},
      {"StartUp", "FilterSize1", 0},
      {"StartUp", "FilterSize2", 0},
      {"StartUp", "FilterDate0", -1},
      {"StartUp", "FilterDate1", std::string("0")},
      {"StartUp", "FilterDate2", std::string("0")},
      {"Multimedia", "MediaMode", 1},
  };
  // Parses the file on disk rather than asking the store, so the check covers what actually
  // reached the file.
  auto stored = ParseRegText(ReadWholeFile(path));
  ASSERT_TRUE(stored);
  std::size_t count = 0;
  // Counts values across every key, so one unexpected extra value fails even when every row
  // matches.
  for (const auto& key : stored->keys()) count += key.values.size();
  EXPECT_EQ(count, std::size(table));
  for (const auto& row : table) {
    const SettingValue* value = stored->find(SettingsKeyOf(row.section), row.name);
    ASSERT_NE(value, nullptr) << row.name;
    EXPECT_EQ(*value, row.value) << row.name;
  }
  // The folder named by CacheStorage must exist as well as be recorded.
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("cache") + "/Orvane1000/Cache"));

  // Without a layout record the layout is horizontal; the window opens maximised.
  EXPECT_FALSE(window.verticalLayout());
  EXPECT_EQ(window.thumbnailAlignment(), PaneAlignment::Bottom);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(window.isMaximized());
  window.close();
  // Only the record sizes (20 and 31 bytes) are checked here; the reopening test checks their
  // contents.
  EXPECT_EQ(std::get<SettingBytes>(*ReadSettingRaw(store, kSectionAppLayout, "WindowInfo")).size(), 20u);
  EXPECT_EQ(std::get<SettingBytes>(*ReadSettingRaw(store, kSectionAppLayout, "DesktopInfo")).size(), 31u);
  // DesktopItem was 1 in the fresh file and must read 0 after this close; the -1 default would
  // only show if the value had gone.
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppLayout, "DesktopItem", -1), 0);
}

TEST_F(MainWindowTest, ClosingAndReopeningRestoresPlaceStateAndLayout) {
  // The checks below expect a 700 by 500 geometry at 30,40, so the last two fields act as right
  // and bottom edges.
  const WindowInfo placed{WindowInfo::Normal, 30, 40, 730, 540};
  {
    SettingsStore store(path);
    WriteWindowInfo(store, placed);
    DesktopInfo layout;
    layout.thumbnailAlignment = 4;  // thumbnails right of the preview
    layout.folderShown = 0;
    layout.thumbnailWidth = 300;
    layout.thumbnailHeight = 200;
    WriteDesktopInfo(store, layout);
  }
  // The second run starts from what the first saved on close, so the values must survive a full
  // save and reload, not only the hand-written records.
  for (int run = 0; run < 2; ++run) {
    SettingsStore store(path);
    // No media-kinds hook is passed here, unlike the first test.
    RunState state(store, StartRequest{});
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.isMaximized()) << run;
    EXPECT_EQ(window.geometry(), QRect(30, 40, 700, 500)) << run;
    EXPECT_TRUE(window.verticalLayout()) << run;
    EXPECT_TRUE(window.folderPane()->isHidden()) << run;
    EXPECT_EQ(window.thumbnailPane()->width(), 300) << run;
    window.close();

    EXPECT_EQ(ReadWindowInfo(store), placed) << run;
    const StoredDesktopInfo saved = ReadDesktopInfo(store, state.settings.Geometry);
    EXPECT_EQ(saved.info.thumbnailAlignment, 4) << run;
    EXPECT_EQ(saved.info.folderShown, 0) << run;
    EXPECT_EQ(saved.info.thumbnailWidth, 300) << run;
    EXPECT_EQ(saved.info.thumbnailHeight, 200) << run;  // kept for the other layout
    EXPECT_EQ(ReadSettingInteger(store, kSectionAppLayout, "DesktopItem", -1), 1) << run;
    EXPECT_EQ(ReadSettingInteger(store, kSectionStartUp, "LastOK", -1), 1) << run;
  }
}

TEST_F(MainWindowTest, AHandedOverFileBecomesPendingAndRestoresTheWindow) {
  // A name with a blank, so the accepted hand-off must keep it as one path.
  WriteWholeFile(folder.file("a b.jpg"), "x");
  SettingsStore store(path);
  RunState run(store, StartRequest{});
  MainWindow window(run);
  // Starting minimised lets each case check whether the window was restored.
  window.showMinimized();

  // A folder, a missing file, a bare name without a folder and an empty string; none may set a
  // pending file or restore the window.
  const QString ignored[] = {QString::fromStdString(folder.path()),
                             QString::fromStdString(folder.file("missing.jpg")), QStringLiteral("a b.jpg"),
                             QString()};
  for (const QString& path : ignored) {
    window.OpenHandedOverFile(path);
    EXPECT_TRUE(run.pendingFile.empty()) << path.toStdString();
    EXPECT_TRUE(window.isMinimized()) << path.toStdString();
  }

  // The path detours through a sub folder that does not exist; the pending folder must still come
  // out as the plain temporary folder.
  window.OpenHandedOverFile(QString::fromStdString(folder.file("sub/../a b.jpg")));
  EXPECT_EQ(run.pendingFile.PendingFileName, "a b.jpg");
  EXPECT_EQ(run.pendingFile.PendingFolder, folder.path());
  EXPECT_FALSE(window.isMinimized());
  window.close();

  // A hand-off read after a termination signal closed the window must not
  // show it again, or the program would never end.
  run.pendingFile.clear();
  window.OpenHandedOverFile(QString::fromStdString(folder.file("a b.jpg")));
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(run.pendingFile.empty());
}

TEST_F(MainWindowTest, TheStartFileTheSwitchAndTheCrashGuardReachTheWindow) {
  WriteWholeFile(folder.file("c.png"), "x");
  {
    SettingsStore store(path);
    // A stored LastOK of 0 marks a previous run that did not close cleanly; the crash guard must
    // report it below.
    WriteSettingInteger(store, kSectionStartUp, "LastOK", 0);
  }
  SettingsStore store(path);
  StartRequest start;
  start.file = folder.file("c.png");
  // The video-surface switch from the command line; it must turn off the renderer setting for this
  // run.
  start.videoSurfaceOff = true;
  RunState run(store, start);
  MainWindow window(run);
  // The start file becomes pending while the window is built, with no hand-off call.
  EXPECT_EQ(run.pendingFile.PendingFileName, "c.png");
  EXPECT_FALSE(run.crashGuard.LastRunOK());
  EXPECT_FALSE(run.settings.VideoMixingRenderer);
  run.ReloadSettings();  // as the Options dialog does: the switch holds for the run
  EXPECT_FALSE(run.settings.VideoMixingRenderer);
  window.close();
  // Close saves MediaMode as 0 from the switched-off renderer and sets the clean-close mark back
  // to 1.
  EXPECT_EQ(ReadSettingInteger(store, kSectionMultimedia, "MediaMode", -1), 0);
  EXPECT_EQ(ReadSettingInteger(store, kSectionStartUp, "LastOK", -1), 1);
}

}  // namespace
}  // namespace orvane
