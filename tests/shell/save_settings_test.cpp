/*
 * Calls SaveSettings with a hand-filled SettingsSnapshot and reads the result back through the
 * settings access functions and ReadSettingRaw, on a store in a temporary folder. The first test
 * covers the geometry, window and desktop records, the folder history and the last place. The
 * other two cover how the filter panel is stored when off and when on, and that an on filter reads
 * back as the state that was saved.
 */
#include "settings/save_settings.h"

#include <gtest/gtest.h>

#include "settings/settings_access.h"
#include "settings/settings_defaults.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class SaveSettingsTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SettingsStore store{folder.file("settings.reg")};
  std::optional<SettingValue> Stored(std::string_view section, std::string_view name) {
    return ReadSettingRaw(store, section, name);
  }
};

TEST_F(SaveSettingsTest, WritesTheWindowLayoutHistoriesAndLastPlace) {
  SettingsSnapshot snapshot;
  snapshot.geometry.ThumbWidth = 120;
  snapshot.geometry.ThumbHeight = 90;
  snapshot.geometry.FrameWidth = 4;
  snapshot.geometry.CellWidth = 128;
  snapshot.geometry.CellHeight = 145;
  // Expected back as BE_OS 1.
  snapshot.customWindowStyle = true;
  snapshot.window = {WindowInfo::Normal, 10, 20, 1010, 720};
  snapshot.desktop.thumbnailAlignment = 4;
  snapshot.desktop.thumbnailWidth = 0;  // not positive: its default
  snapshot.desktop.thumbnailHeight = 300;
  snapshot.verticalLayout = true;
  snapshot.folderHistory.assign({"/b", "/a"});
  snapshot.lastFolder = "/b";
  snapshot.lastFile = "x.jpg";
  snapshot.videoMixingRenderer = false;
  SaveSettings(store, snapshot);

  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", 0), 120);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbSizeHeight", 0), 90);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppRenderer, "ThumbFrameW", 0), 4);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppLayout, "BE_OS", 0), 1);
  EXPECT_EQ(ReadSettingInteger(store, kSectionAppLayout, "DesktopItem", 0), 1);
  EXPECT_EQ(ReadWindowInfo(store), snapshot.window);
  const StoredDesktopInfo desktop = ReadDesktopInfo(store, snapshot.geometry);
  // The zero width is replaced on save by two cells plus the scroll bar: 2 × 128 +
  // kThumbScrollBarWidth, using CellWidth from the snapshot's geometry.
  EXPECT_EQ(desktop.info.thumbnailWidth, 2 * 128 + kThumbScrollBarWidth);
  EXPECT_EQ(desktop.info.thumbnailHeight, 300);
  EXPECT_EQ(ReadSettingString(store, kSectionStartUp, "LastFolder", ""), "/b");
  EXPECT_EQ(ReadSettingString(store, kSectionStartUp, "LastFile", ""), "x.jpg");
  // videoMixingRenderer false is stored as MediaMode 0; the default of 1 would show if nothing had
  // been written.
  EXPECT_EQ(ReadSettingInteger(store, kSectionMultimedia, "MediaMode", 1), 0);
  // The history is one binary value, each folder followed by CR LF, in the order given.
  EXPECT_EQ(Stored(kSectionStartUp, "FolderHistory"), SettingValue(SettingBytes{'/', 'b', '\r', '\n', '/', 'a', '\r', '\n'}));
}

TEST_F(SaveSettingsTest, FiltersThatAreOffAreStoredAsZerosAndReadBackAsOff) {
  SettingsSnapshot snapshot;
  snapshot.filters.dateOn = true;  // ticked but without a date: off
  snapshot.filters.dateMode = 2;
  snapshot.filters.sizeOn = false;
  snapshot.filters.firstSize = 500;
  SaveSettings(store, snapshot);
  // Every filter slot is stored as integer 0 when off, even the date slots that otherwise hold
  // text.
  for (const char* name : {"FilterDate0", "FilterDate1", "FilterDate2", "FilterSize0", "FilterSize1", "FilterSize2"})
    EXPECT_EQ(Stored(kSectionStartUp, name), SettingValue(std::int32_t{0})) << name;

  // Reading the zeros gives both filters off, and the read also rewrites FilterDate1 as text, as
  // checked below.
  const FilterPanelState state = ReadFilterPanelState(store, 0, 0, 0, 0);
  EXPECT_FALSE(state.dateOn);
  EXPECT_FALSE(state.sizeOn);
  EXPECT_EQ(Stored(kSectionStartUp, "FilterDate1"), SettingValue(std::string("0")));  // the string routine mends it
}

TEST_F(SaveSettingsTest, FiltersThatAreOnRoundTrip) {
  SettingsSnapshot snapshot;
  snapshot.filters = FilterPanelState{true, "45356,5", "", 0, true, 200, 900, 2};
  SaveSettings(store, snapshot);
  EXPECT_EQ(Stored(kSectionStartUp, "FilterDate1"), SettingValue(std::string("45356,5")));
  // The empty second date is stored as the text 0.
  EXPECT_EQ(Stored(kSectionStartUp, "FilterDate2"), SettingValue(std::string("0")));
  const FilterPanelState state = ReadFilterPanelState(store, 0, 2, 200, 900);
  // The whole state must read back equal to what was saved.
  EXPECT_EQ(state, snapshot.filters);

  // A mode left unselected is not written over the stored one.
  snapshot.filters.sizeMode = -1;
  SaveSettings(store, snapshot);
  // FilterSize0 keeps the 2 from the previous save.
  EXPECT_EQ(Stored(kSectionStartUp, "FilterSize0"), SettingValue(std::int32_t{2}));
}

}  // namespace
}  // namespace orvane
