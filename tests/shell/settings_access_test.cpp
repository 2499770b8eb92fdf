/*
 * Checks the typed read and write helpers over a SettingsStore in a temporary folder: which stored
 * kinds a read accepts, what it writes back when it cannot use a value, and how each C++ type is
 * stored. Every case goes through the AppRenderer key via the Stored and Store helpers. Each case
 * also removes its value afterwards, so the next one starts from a missing value.
 */
#include "settings/settings_access.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class SettingsAccessTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SettingsStore store{folder.file("settings.reg")};
  std::optional<SettingValue> Stored(std::string_view name) {
    // Reads the raw stored value straight from the store, bypassing the typed helpers, so the
    // tests see exactly what was written.
    return store.get(SettingsKeyOf(kSectionAppRenderer), name);
  }
  void Store(std::string_view name, SettingValue value) {
    store.set(SettingsKeyOf(kSectionAppRenderer), name, std::move(value));
  }
};

TEST_F(SettingsAccessTest, ReadSettingIntegerWritesTheDefaultForWhatItCannotUse) {
  // Each row gives the value stored beforehand, what a read with default 96 returns, and what the
  // store holds afterwards; the -1001 mark counts as missing, and text or binary values are
  // replaced by the integer default.
  const struct {
    const char* what;
    std::optional<SettingValue> stored;
    std::int32_t read;
    SettingValue storedAfter;
  } cases[] = {
      {"missing", std::nullopt, 96, std::int32_t{96}},
      {"integer", std::int32_t{120}, 120, std::int32_t{120}},
      {"zero", std::int32_t{0}, 0, std::int32_t{0}},
      {"not-read mark", std::int32_t{-1001}, 96, std::int32_t{96}},
      {"string", std::string("120"), 96, std::int32_t{96}},
      {"binary", SettingBytes{1, 2, 3, 4}, 96, std::int32_t{96}},
  };
  for (const auto& c : cases) {
    if (c.stored) Store("ThumbSizeWidth", *c.stored);
    EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", 96), c.read) << c.what;
    EXPECT_EQ(Stored("ThumbSizeWidth"), c.storedAfter) << c.what;
    // Removing the value keeps the cases apart, since an unusable value is rewritten by the read.
    store.remove(SettingsKeyOf(kSectionAppRenderer), "ThumbSizeWidth");
  }
}

TEST_F(SettingsAccessTest, ReadSettingStringReturnsTheDefaultForAnEmptyTextWithoutRewriting) {
  // Unlike the integer reader, an empty text returns the default but stays stored empty, while an
  // integer or binary value is replaced by the text default.
  const struct {
    const char* what;
    std::optional<SettingValue> stored;
    std::string read;
    SettingValue storedAfter;
  } cases[] = {
      {"missing", std::nullopt, "0", std::string("0")},
      {"text", std::string("45000.5"), "45000.5", std::string("45000.5")},
      {"empty", std::string(), "0", std::string()},
      {"integer 0 (filter off)", std::int32_t{0}, "0", std::string("0")},
      {"binary", SettingBytes{'x'}, "0", std::string("0")},
  };
  for (const auto& c : cases) {
    if (c.stored) Store("FilterDate1", *c.stored);
    EXPECT_EQ(ReadSettingString(store, kSectionAppRenderer, "FilterDate1", "0"), c.read) << c.what;
    EXPECT_EQ(Stored("FilterDate1"), c.storedAfter) << c.what;
    store.remove(SettingsKeyOf(kSectionAppRenderer), "FilterDate1");
  }
}

TEST_F(SettingsAccessTest, WriteSettingValueStoresByKindAndSkipsEmptyValues) {
  WriteSettingValue(store, kSectionAppRenderer, "Int", std::int32_t{-5});
  WriteSettingValue(store, kSectionAppRenderer, "Yes", true);
  WriteSettingValue(store, kSectionAppRenderer, "No", false);
  WriteSettingValue(store, kSectionAppRenderer, "Text", "abc");
  // A real number is stored as eight binary bytes rather than as an integer or text.
  WriteSettingValue(store, kSectionAppRenderer, "Real", 1.5);
  const SettingBytes bytes{9, 8};
  WriteSettingValue(store, kSectionAppRenderer, "Bytes", std::span<const std::uint8_t>(bytes));
  // Empty text and empty bytes are not written at all, so no value exists afterwards.
  WriteSettingValue(store, kSectionAppRenderer, "EmptyText", "");
  WriteSettingValue(store, kSectionAppRenderer, "EmptyBytes", std::span<const std::uint8_t>());

  EXPECT_EQ(Stored("Int"), SettingValue(std::int32_t{-5}));
  EXPECT_EQ(Stored("Yes"), SettingValue(std::int32_t{1}));
  EXPECT_EQ(Stored("No"), SettingValue(std::int32_t{0}));
  EXPECT_EQ(Stored("Text"), SettingValue(std::string("abc")));
  EXPECT_EQ(Stored("Real"), SettingValue(SettingBytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  EXPECT_EQ(Stored("Bytes"), SettingValue(bytes));
  EXPECT_FALSE(Stored("EmptyText"));
  EXPECT_FALSE(Stored("EmptyBytes"));
  // The section name maps to a backslash-separated key path under Software, and the same value is
  // found under that full path.
  EXPECT_EQ(store.get("Software\\Orvane1000\\AppRenderer", "Int"), SettingValue(std::int32_t{-5}));
}

}  // namespace
}  // namespace orvane
