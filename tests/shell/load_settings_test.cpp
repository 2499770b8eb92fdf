/*
 * Checks LoadSettings, which builds an AppSettings from a settings store and a
 * SettingsEnvironment. It also checks the window and desktop layout records and thumbnail zoom.
 * Each fixture test uses a fresh temporary store. Renderer writes an integer into the AppRenderer
 * section, and every case calls LoadSettings again, so stored values take effect. Records of the
 * wrong size or type are expected to be deleted on read and replaced by defaults.
 */
#include "settings/load_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/desktop_info.h"
#include "settings/settings_access.h"
#include "settings/thumbnail_zoom.h"
#include "settings/window_info.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class LoadSettingsTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SettingsStore store{folder.file("settings.reg")};
  // The cache folder lies inside the temporary folder, so the directory LoadSettings creates stays
  // there. The 13 shows up below in the caption height as 3 × 13 + 8.
  SettingsEnvironment environment{folder.file("cache/Orvane1000/Cache"), 13, 1, true};

  void Renderer(std::string_view name, std::int32_t value) { WriteSettingInteger(store, kSectionAppRenderer, name, value); }
};

TEST_F(LoadSettingsTest, ThumbnailSizesAreLimited) {
  // Worked cases: sizes in range are kept and a zero width gives the 96×72 default. 200×150 and a
  // 181 height both end at the 180×135 cap. Negative sizes come out as 120×90. The most negative
  // int32 width is expected at 180×135.
  const struct {
    std::int32_t width, height;
    int thumbWidth, thumbHeight;
  } cases[] = {
      {96, 72, 96, 72},     {200, 150, 180, 135}, {120, 181, 180, 135}, {0, 72, 96, 72},
      {-120, -90, 120, 90}, {-120, 90, 120, 90},  {64, 48, 64, 48},     {INT32_MIN, 1, 180, 135},
  };
  for (const auto& c : cases) {
    Renderer("ThumbSizeWidth", c.width);
    Renderer("ThumbSizeHeight", c.height);
    const ThumbGeometry g = LoadSettings(store, environment).Geometry;
    EXPECT_EQ(g.ThumbWidth, c.thumbWidth) << c.width << "x" << c.height;
    EXPECT_EQ(g.ThumbHeight, c.thumbHeight) << c.width << "x" << c.height;
  }
}

TEST_F(LoadSettingsTest, CellSizesFollowFramesAndCaptionLines) {
  // A negative frame width is expected to give 4 for both the frame width and the frame height.
  Renderer("ThumbFrameW", -4);
  Renderer("ThumbShowFileSize", 0);
  Renderer("ThumbShowFileProp", 1);
  Renderer("ColorThumbBack", 0x00FF8040);
  const AppSettings s = LoadSettings(store, environment);
  EXPECT_EQ(s.Geometry.FrameWidth, 4);
  EXPECT_EQ(s.Geometry.FrameHeight, 4);
  EXPECT_EQ(s.Geometry.CaptionHeight, 3 * 13 + 8);
  // The cell is the default 96×72 thumbnail plus two 4-pixel frames each way, plus the 47-pixel
  // caption (3 × 13 + 8) in height.
  EXPECT_EQ(s.Geometry.CellWidth, 96 + 8);
  EXPECT_EQ(s.Geometry.CellHeight, 72 + 8 + 47);
  EXPECT_EQ(s.Geometry.BackColour, 0x00FF8040);
}

TEST_F(LoadSettingsTest, FlagsAndTheCacheFolder) {
  Renderer("CacheActivate", 2);  // only 1 switches the cache on
  Renderer("CacheMode", 0);
  WriteSettingValue(store, kSectionMultimedia, "MediaMode", 0);
  const AppSettings s = LoadSettings(store, environment);
  EXPECT_FALSE(s.UseCache);
  EXPECT_FALSE(s.UnifiedCache);
  EXPECT_TRUE(s.HighQualityThumbs);
  EXPECT_FALSE(s.VideoMixingRenderer);
  // A trailing "/" is added to the folder, and the directory is created on disk. The folder
  // without the slash is written back as CacheStorage; "x" would show if it were absent.
  EXPECT_EQ(s.CacheFolder, environment.defaultCacheFolder + "/");
  EXPECT_TRUE(std::filesystem::is_directory(environment.defaultCacheFolder));
  EXPECT_EQ(ReadSettingString(store, kSectionAppRenderer, "CacheStorage", "x"), environment.defaultCacheFolder);
}

TEST_F(LoadSettingsTest, ViewerMonitorAndMosaicSize) {
  const struct {
    int stored, monitors, expected;
  } monitors[] = {{2, 1, 1}, {1, 1, 1}, {2, 2, 2}, {3, 2, 1}, {5, 3, 2}, {0, 2, 1}, {2, 3, 2}};
  // Values outside 1 to monitors are not kept as stored: 3 of 2 gives 1, 5 of 3 gives 2, and 0
  // gives 1.
  for (const auto& c : monitors) EXPECT_EQ(ViewerMonitorFor(c.stored, c.monitors), c.expected) << c.stored << "/" << c.monitors;

  const struct {
    int stored, expected;
  } mosaics[] = {{2, 2}, {0, 3}, {-1, 3}, {9, 6}, {6, 6}, {1, 1}};
  for (const auto& c : mosaics) {
    Renderer("PreviewMosaics", c.stored);
    EXPECT_EQ(LoadSettings(store, environment).MosaicSize, c.expected) << c.stored;
  }
}

TEST_F(LoadSettingsTest, AWindowRecordOfTheWrongSizeIsDeletedAndOpensMaximised) {
  // 24 zero bytes form a WindowInfo record of the wrong size.
  const SettingBytes wrong(24, 0);
  WriteSettingValue(store, kSectionAppLayout, "WindowInfo", std::span<const std::uint8_t>(wrong));
  // Reading the wrong-size record falls back to Maximised and deletes the stored value.
  EXPECT_EQ(ReadWindowInfo(store).state, WindowInfo::Maximised);
  EXPECT_FALSE(ReadSettingRaw(store, kSectionAppLayout, "WindowInfo"));

  // A string in place of binary data is treated the same as a wrong-size record.
  WriteSettingValue(store, kSectionAppLayout, "WindowInfo", "not binary");
  EXPECT_EQ(ReadWindowInfo(store).state, WindowInfo::Maximised);
  EXPECT_FALSE(ReadSettingRaw(store, kSectionAppLayout, "WindowInfo"));

  const WindowInfo normal{WindowInfo::Normal, 10, 20, 1010, 720};
  WriteWindowInfo(store, normal);
  EXPECT_EQ(ReadWindowInfo(store), normal);
}

TEST(PlaceWindow, FirstStartIsMaximisedOverACentredRestoreSize) {
  const ScreenArea screen{0, 0, 1920, 1080};
  // A default WindowInfo on 1920×1080 opens maximised over an 800×600 restore box centred at (1920
  // − 800)/2 = 560 and (1080 − 600)/2 = 240.
  const WindowPlacement maximised = PlaceWindow(WindowInfo{}, screen);
  EXPECT_EQ(maximised.kind, WindowPlacement::Maximised);
  EXPECT_EQ(maximised.bounds.left, 560);
  EXPECT_EQ(maximised.bounds.top, 240);
  EXPECT_EQ(maximised.bounds.width, 800);
  EXPECT_EQ(maximised.bounds.height, 600);

  // A minimised record opens Normal. Its width is 705 − 5 = 700, so the last two fields are right
  // and bottom edges.
  const WindowPlacement minimised = PlaceWindow({WindowInfo::Minimised, 5, 6, 705, 506}, screen);
  EXPECT_EQ(minimised.kind, WindowPlacement::Normal);
  EXPECT_EQ(minimised.bounds.width, 700);
  // A state value of 7 matches no known state and leaves the placement Unchanged.
  EXPECT_EQ(PlaceWindow({7, 0, 0, 10, 10}, screen).kind, WindowPlacement::Unchanged);
}

TEST_F(LoadSettingsTest, ALayoutRecordThatIsMissingOrMisshapenGivesTheDefaults) {
  const ThumbGeometry g = LoadSettings(store, environment).Geometry;
  const StoredDesktopInfo missing = ReadDesktopInfo(store, g);
  EXPECT_TRUE(missing.usedDefaults);
  EXPECT_EQ(missing.info.thumbnailAlignment, 2);
  // The default thumbnail pane is two cells plus a scroll bar wide and two cells high.
  EXPECT_EQ(missing.info.thumbnailWidth, 2 * g.CellWidth + kThumbScrollBarWidth);
  EXPECT_EQ(missing.info.thumbnailHeight, 2 * g.CellHeight);

  // 30 bytes is one short of the 31-byte record checked at the end.
  const SettingBytes shortRecord(30, 1);
  WriteSettingValue(store, kSectionAppLayout, "DesktopInfo", std::span<const std::uint8_t>(shortRecord));
  EXPECT_TRUE(ReadDesktopInfo(store, g).usedDefaults);
  EXPECT_FALSE(ReadSettingRaw(store, kSectionAppLayout, "DesktopInfo"));

  DesktopInfo stored = missing.info;
  stored.thumbnailAlignment = 4;
  stored.folderShown = 0;
  stored.thumbnailWidth = 333;
  WriteDesktopInfo(store, stored);
  const StoredDesktopInfo read = ReadDesktopInfo(store, g);
  EXPECT_FALSE(read.usedDefaults);
  EXPECT_EQ(read.info, stored);
  // Proves the written layout record is 31 bytes long.
  EXPECT_EQ(std::get<SettingBytes>(*ReadSettingRaw(store, kSectionAppLayout, "DesktopInfo")).size(), 31u);
}

TEST_F(LoadSettingsTest, ZoomStepsInEightsWithinItsRangeAndTheLoaderStillLimitsTheShownSize) {
  // Zoom moves in steps of 8 with height = width × 3/4, rounded down. 96 goes to 104×78 or 88×66.
  // 64 cannot shrink. 236 stops at 240. 70 goes to 78×58.
  const struct {
    int width;
    bool larger;
    std::int32_t storedWidth, storedHeight;
  } cases[] = {{96, true, 104, 78}, {96, false, 88, 66}, {64, false, 64, 48}, {236, true, 240, 180}, {70, true, 78, 58}};
  for (const auto& c : cases) {
    ThumbGeometry g;
    g.ThumbWidth = c.width;
    ZoomThumbnails(store, g, c.larger);
    EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", 0), c.storedWidth) << c.width;
    EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeHeight", 0), c.storedHeight) << c.width;
  }
  // Zooming up from 180 stores a larger width, yet LoadSettings still limits the shown width to
  // 180.
  ThumbGeometry big;
  big.ThumbWidth = 180;
  ZoomThumbnails(store, big, true);
  EXPECT_EQ(LoadSettings(store, environment).Geometry.ThumbWidth, 180);
}

}  // namespace
}  // namespace orvane
