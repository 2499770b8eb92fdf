/*
 * Checks the settings history helpers. These cover splitting and joining CR-LF text, the 2048-byte
 * history limit, the most-recent-first folder list and the per-folder memory that follows a
 * rename. They also cover how folder, filter and media-kind lists are written to and read from the
 * StartUp section of a settings file. Each fixture test gets a fresh temporary folder holding a
 * settings.reg store. StartUp reads a raw value, so a test can check the exact bytes stored or
 * that a value was deleted.
 */
#include <gtest/gtest.h>

#include "settings/filter_history.h"
#include "settings/folder_history.h"
#include "settings/folder_memory.h"
#include "settings/media_kinds_setting.h"
#include "settings/setting_lines.h"
#include "settings/settings_access.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

using Lines = std::vector<std::string>;

// Copies the characters of text into a SettingBytes, with no terminator added, so expected raw
// values can be written as string literals.
SettingBytes Bytes(std::string_view text) { return SettingBytes(text.begin(), text.end()); }

class HistoryTest : public ::testing::Test {
 protected:
  TempFolder folder;
  SettingsStore store{folder.file("settings.reg")};
  // Gives an empty optional when the named value is absent, which the tests use to show that a
  // reader or writer deleted it.
  std::optional<SettingValue> StartUp(std::string_view name) { return ReadSettingRaw(store, kSectionStartUp, name); }
};

TEST(SettingLines, AreCrLfTerminatedText) {
  // Every line gets its own CR-LF, the empty and last ones included, so three lines give three
  // "\r\n".
  EXPECT_EQ(JoinSettingLines({"/a", "", "/b c"}), Bytes("/a\r\n\r\n/b c\r\n"));
  EXPECT_EQ(SplitSettingLines(Bytes("/a\r\n\r\n/b c\r\n")), (Lines{"/a", "", "/b c"}));
  // A bare LF and a bare CR each end a line too, and text without a final break still yields its
  // last line.
  EXPECT_EQ(SplitSettingLines(Bytes("x\ny\rz")), (Lines{"x", "y", "z"}));
  // Empty bytes split to no lines at all, not to one empty line.
  EXPECT_TRUE(SplitSettingLines({}).empty());
}

TEST(SettingLines, HistoriesStopOnceTheTextPassesTwoKilobytes) {
  const std::string line(100, 'p');  // 102 bytes with its line break
  const Lines kept = LimitHistoryLines(Lines(40, line));
  // Taking stops after the line whose text plus one more line would pass 2048.
  EXPECT_EQ(kept.size(), 20u);
  // Recounts the kept text with two bytes per CR-LF: 20 × 102 = 2040, which is within
  // kHistoryTextLimit.
  std::size_t bytes = 0;
  for (const auto& l : kept) bytes += l.size() + 2;
  EXPECT_LE(bytes, kHistoryTextLimit);
  // A first line already over the limit is taken, but taking stops right after it, so "y" is
  // dropped.
  EXPECT_EQ(LimitHistoryLines(Lines{std::string(5000, 'x'), "y"}).size(), 1u);  // a long line is kept whole
  EXPECT_EQ(LimitHistoryLines(Lines(3, "short")).size(), 3u);
}

TEST(FolderHistory, KeepsTwentyFoldersMostRecentFirst) {
  FolderHistory history;
  // Adding /f0 to /f24 overflows the 20-entry cap, so the five oldest, /f0 to /f4, fall off the
  // back.
  for (int i = 0; i < 25; ++i) history.AddFolderToHistory("/f" + std::to_string(i));
  ASSERT_EQ(history.folders().size(), 20u);
  EXPECT_EQ(history.folders().front(), "/f24");
  EXPECT_EQ(history.folders().back(), "/f5");

  history.AddFolderToHistory("/f10");  // moves, does not duplicate
  EXPECT_EQ(history.folders().front(), "/f10");
  EXPECT_EQ(history.folders().size(), 20u);
  // Counting /f10 proves that moving it to the front also removed it from its old place.
  EXPECT_EQ(std::count(history.folders().begin(), history.folders().end(), "/f10"), 1);

  history.Remove("/f24");
  EXPECT_EQ(history.folders().size(), 19u);
  // ClearItems keeps only the front entry, here /f10, the folder added last.
  history.ClearItems();
  EXPECT_EQ(history.folders(), Lines{"/f10"});
}

TEST(FolderMemory, ARenamedFolderTakesItsOwnAndItsSubfoldersEntriesAlong) {
  FolderMemory memory;
  // Each entry's currentFile is set to its own folder so the test can tell afterwards whose entry
  // ended up where.
  for (const char* folder : {"/p/a", "/p/a/sub", "/p/ab", "/p", "/p/b"}) memory.entry(folder).currentFile = folder;
  // The entry of /p/a overwrites the existing /p/b entry, and /p/a/sub moves to /p/b/sub. /p/ab
  // only shares a text prefix and /p is a parent, so both stay. Five entries become four.
  memory.MoveFolder("/p/a", "/p/b");
  const struct {
    const char* folder;
    const char* file;  // nullptr: no entry
  } cases[] = {
      {"/p/a", nullptr},       {"/p/a/sub", nullptr},  {"/p/b", "/p/a"},
      {"/p/b/sub", "/p/a/sub"}, {"/p/ab", "/p/ab"},     {"/p", "/p"},
  };
  for (const auto& c : cases) {
    const FolderMemoryRecord* record = memory.find(c.folder);
    // Presence is asserted first so the field is read only from an existing record; streaming the
    // folder names the failing case.
    ASSERT_EQ(record != nullptr, c.file != nullptr) << c.folder;
    if (record) {
      EXPECT_EQ(record->currentFile, c.file) << c.folder;
    }
  }
  EXPECT_EQ(memory.size(), 4u);
}

TEST_F(HistoryTest, HistoriesRoundTripAndAnEmptyOrMistypedOneIsDeleted) {
  FolderHistory folders;
  folders.assign({"/home/u/b", "/home/u/a"});
  WriteFolderHistory(store, folders);
  // Folders are stored as binary bytes in list order, each terminated by CR-LF.
  EXPECT_EQ(StartUp("FolderHistory"), SettingValue(Bytes("/home/u/b\r\n/home/u/a\r\n")));
  EXPECT_EQ(ReadFolderHistory(store).folders(), folders.folders());

  // Writing an empty history deletes the value instead of storing empty bytes.
  WriteFolderHistory(store, FolderHistory{});
  EXPECT_FALSE(StartUp("FolderHistory"));

  // An empty binary value is stored directly to show that the reader returns an empty history and
  // deletes the value.
  store.set(SettingsKeyOf(kSectionStartUp), "FolderHistory", SettingBytes{});
  EXPECT_TRUE(ReadFolderHistory(store).folders().empty());
  EXPECT_FALSE(StartUp("FolderHistory"));
  // An integer is the wrong type for FilterHistory: reading gives the default history and removes
  // the value.
  WriteSettingValue(store, kSectionStartUp, "FilterHistory", 5);
  EXPECT_EQ(ReadFilterHistory(store), FilterHistory{});
  EXPECT_FALSE(StartUp("FilterHistory"));
}

TEST_F(HistoryTest, AFilterHistoryStartingWithAStarRestoresNoActiveFilter) {
  // With no active filter, a "*" line leads the stored list.
  WriteFilterHistory(store, FilterHistory{{"*.jpg", "img*"}, ""});
  EXPECT_EQ(StartUp("FilterHistory"), SettingValue(Bytes("*\r\n*.jpg\r\nimg*\r\n")));
  EXPECT_EQ(ReadFilterHistory(store), (FilterHistory{{"*.jpg", "img*"}, ""}));

  // When a filter is active, no "*" line is written and the list is stored as given.
  WriteFilterHistory(store, FilterHistory{{"img*", "*.jpg"}, "img*"});
  EXPECT_EQ(StartUp("FilterHistory"), SettingValue(Bytes("img*\r\n*.jpg\r\n")));
  EXPECT_EQ(ReadFilterHistory(store), (FilterHistory{{"img*", "*.jpg"}, "img*"}));

  // The default history is stored as a lone "*" line and reads back equal to the default.
  WriteFilterHistory(store, FilterHistory{});
  EXPECT_EQ(StartUp("FilterHistory"), SettingValue(Bytes("*\r\n")));
  EXPECT_EQ(ReadFilterHistory(store), FilterHistory{});
}

TEST_F(HistoryTest, MediaKindsComeFromTheStoreOrTheDefaultTable) {
  int asked = 0;
  // The hook counts its calls to show that the default table is asked for only when the store has
  // no usable value.
  const DefaultMediaKindsHook defaults = [&] {
    ++asked;
    return Lines{"JPG=1", "AVI=0"};
  };
  // Nothing is stored yet, so the defaults are returned and also written back, as the next check
  // shows.
  EXPECT_EQ(ReadMediaKindLines(store, defaults), (Lines{"JPG=1", "AVI=0"}));
  EXPECT_EQ(StartUp("FilterMedia"), SettingValue(Bytes("JPG=1\r\nAVI=0\r\n")));

  SaveMediaKinds(store, {"JPG=0"});
  EXPECT_EQ(ReadMediaKindLines(store, defaults), Lines{"JPG=0"});
  // The second read came from the store, so the hook has still been called only once.
  EXPECT_EQ(asked, 1);

  // Empty bytes and a string value both count as unusable. Each is replaced by the defaults, both
  // in the result and in the store.
  for (const SettingValue& unusable : {SettingValue(SettingBytes{}), SettingValue(std::string("JPG=1"))}) {
    store.set(SettingsKeyOf(kSectionStartUp), "FilterMedia", unusable);
    EXPECT_EQ(ReadMediaKindLines(store, defaults), (Lines{"JPG=1", "AVI=0"}));
    EXPECT_EQ(StartUp("FilterMedia"), SettingValue(Bytes("JPG=1\r\nAVI=0\r\n")));
  }
}

TEST_F(HistoryTest, StoredMediaKindsGainKindsAddedSince) {
  constexpr std::string_view kAdded[] = {"heic", "webp"};
  AddMissingMediaKinds(store, kAdded);  // nothing stored yet: the default table comes at start
  // With nothing stored, nothing is written either.
  EXPECT_FALSE(StartUp("FilterMedia"));

  SaveMediaKinds(store, {"JPG=1", "HEIC=0"});
  // "heic" is not added because HEIC=0 is already stored in another case. "webp" is appended as
  // webp=1 in the spelling it was given.
  AddMissingMediaKinds(store, kAdded);
  EXPECT_EQ(StartUp("FilterMedia"), SettingValue(Bytes("JPG=1\r\nHEIC=0\r\nwebp=1\r\n")));
  // A second call adds nothing more, and the read needs no hook because a value is stored.
  AddMissingMediaKinds(store, kAdded);
  EXPECT_EQ(ReadMediaKindLines(store, {}), (Lines{"JPG=1", "HEIC=0", "webp=1"}));
}

}  // namespace
}  // namespace orvane
