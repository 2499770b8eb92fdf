// The values the Options dialog reads and stores: the size bar and the
// orientation for stored sizes, values held in range, and a round trip.

#include <gtest/gtest.h>

#include "options/options_values.h"
#include "settings/media_kinds_setting.h"
#include "settings/settings_access.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// The table expects the bar to hold the longer side and the flag to be true only when the width is
// strictly longer, so 100 x 100 gives false. The bar is held between 48 and 180 (200 → 180, 40 →
// 48). Negative sides count by their size (-120 x -90 → 120, true), and a zero width gives 96,
// true.
TEST(ThumbSizeChoice, TheLongerStoredSideGoesOnTheBar) {
  const struct {
    int width, height;
    ThumbSizeChoice choice;
  } cases[] = {
      {160, 120, {160, true}},  {120, 160, {160, false}}, {100, 100, {100, false}},
      {200, 150, {180, true}},  // bounded as the loader bounds it
      {0, 72, {96, true}},      {-120, -90, {120, true}},  {40, 30, {48, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThumbSizeChoiceFor(c.width, c.height), c.choice) << c.width << " x " << c.height;
  }
}

// The shorter side is three quarters of the bar, rounded to the nearest even number on a half. For
// example, 150 → 112.5 → 112 and 138 → 103.5 → 104, while 120 → 90 and 96 → 72 are exact. The flag
// picks which side is the shorter one: false gives a portrait width x height, true a landscape
// one.
TEST(ThumbSizeChoice, TheShorterSideIsThreeQuartersRoundedToEven) {
  const struct {
    ThumbSizeChoice choice;
    ThumbSize size;
  } cases[] = {
      {{120, false}, {90, 120}}, {{96, true}, {96, 72}}, {{150, true}, {150, 112}}, {{138, false}, {104, 138}},
  };
  for (const auto& c : cases) EXPECT_EQ(ThumbSizeOf(c.choice), c.size) << c.choice.bar;
}

// Each test gets a fresh temporary folder and a settings file inside it, so no stored values carry
// over between tests.
class OptionsStoreTest : public ::testing::Test {
 protected:
  // The defaults the dialog falls back on: the monitor count that bounds the preview monitor, a
  // cache folder inside the temporary folder, and two media kinds, jpg on and png off.
  OptionsContext Context(int monitors = 1) {
    OptionsContext context;
    context.monitorCount = monitors;
    context.defaultCacheFolder = folder.file("cache");
    context.kinds = {{"jpg", true}, {"png", false}};
    return context;
  }
  void Store(std::string_view name, std::int32_t value) { WriteSettingInteger(store, kSectionAppRenderer, name, value); }
  testing::TempFolder folder;
  // Declared after folder on purpose, since members are built in declaration order and this
  // initializer calls folder.file().
  SettingsStore store{folder.file("settings.reg")};
};

// Expected holds from the table: mosaics 2..6, effect 0..5, and the preview monitor no higher than
// the monitor count (2 on one monitor → 1). The frame goes 30 → 20, -4 → 4 and 1 → 2. Every case
// rewrites all four values, so each read sees only its own case.
TEST_F(OptionsStoreTest, ValuesOutOfRangeOpenHeldInRange) {
  const struct {
    std::int32_t mosaics, frame, effect, monitor;
    int monitors;
    int mosaicSize, frameSize, transition, previewMonitor;
  } cases[] = {
      {1, 30, 9, 2, 1, 2, 20, 5, 1},
      {9, -4, -1, 2, 2, 6, 4, 0, 2},
      {2, 1, 3, 1, 2, 2, 2, 3, 1},
  };
  for (const auto& c : cases) {
    Store("PreviewMosaics", c.mosaics);
    Store("ThumbFrameW", c.frame);
    Store("PreviewEffects", c.effect);
    Store("PreviewMon", c.monitor);
    const OptionsValues v = ReadOptions(store, Context(c.monitors));
    EXPECT_EQ(v.mosaicSize, c.mosaicSize) << c.mosaics;
    EXPECT_EQ(v.frameSize, c.frameSize) << c.frame;
    EXPECT_EQ(v.transitionEffect, c.transition) << c.effect;
    EXPECT_EQ(v.previewMonitor, c.previewMonitor) << c.monitor << " on " << c.monitors;
  }
}

TEST_F(OptionsStoreTest, WhatIsWrittenOpensAgainAndTheCacheFolderOnlyWhenAccepted) {
  // A fresh store holds no cache folder, so the context's default is read back.
  OptionsValues v = ReadOptions(store, Context(2));
  EXPECT_EQ(v.cacheFolder, folder.file("cache"));
  v.previewMonitor = 2;
  v.thumbSize = {120, false};
  v.cacheThumbs = false;
  v.unifiedCache = false;
  v.exifThumbs = false;
  v.frameSize = 12;
  v.captions = {false, true, false, true};
  v.showFrames = false;
  v.colorThumbBack = 0x123456;
  v.transitionEffect = 4;
  v.mosaicSize = 5;
  v.mosaicHighQuality = false;
  v.videoRenderer = false;
  v.kinds = {{"jpg", false}, {"png", true}};
  v.cacheFolder = folder.file("elsewhere");
  // With writeCacheFolder false, the changed cacheFolder must not reach the store.
  WriteOptions(store, v, /*writeCacheFolder=*/false);

  // The size is stored as the pixel size ThumbSizeOf gives for {120, false}, that is 90 x 120, and
  // not as the bar value and flag.
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", 0), 90);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeHeight", 0), 120);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbFrameH", 0), 12);
  EXPECT_EQ(ReadSettingInteger(store, kSectionMultimedia, "MediaMode", 1), 0);
  // Kinds are stored as name=0 or name=1 lines in the order given.
  EXPECT_EQ(ReadMediaKindLines(store, {}), (std::vector<std::string>{"jpg=0", "png=1"}));

  // The second read gets a context whose kinds and renderer flag match what was just written.
  OptionsContext context = Context(2);
  context.kinds = {{"jpg", false}, {"png", true}};
  context.videoRenderer = false;
  const OptionsValues back = ReadOptions(store, context);
  // Still the default folder, because the first write skipped it.
  EXPECT_EQ(back.cacheFolder, folder.file("cache"));
  EXPECT_EQ(back.previewMonitor, 2);
  EXPECT_EQ(back.thumbSize, (ThumbSizeChoice{120, false}));
  EXPECT_FALSE(back.cacheThumbs);
  EXPECT_FALSE(back.unifiedCache);
  EXPECT_FALSE(back.exifThumbs);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ExifThumbs", 1), 0);
  EXPECT_EQ(back.frameSize, 12);
  // Two of the four caption flags were set.
  EXPECT_EQ(back.captions.count(), 2);
  EXPECT_TRUE(back.captions.fileProperties);
  EXPECT_FALSE(back.showFrames);
  EXPECT_EQ(back.colorThumbBack, 0x123456);
  EXPECT_EQ(back.transitionEffect, 4);
  EXPECT_EQ(back.mosaicSize, 5);
  EXPECT_FALSE(back.mosaicHighQuality);

  // Only now is the changed folder stored, and a read returns it.
  WriteOptions(store, v, /*writeCacheFolder=*/true);
  EXPECT_EQ(ReadOptions(store, context).cacheFolder, folder.file("elsewhere"));
}

}  // namespace
}  // namespace orvane
