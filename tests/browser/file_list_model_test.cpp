/*
 * Tests the browser's file list model. This covers which extensions are listed, media or playback
 * kinds, and wildcard name patterns. It also covers packing file times into DOS date-time form,
 * folder scanning, sorting through the sort menu with a remembered per-folder order, selection and
 * tag helpers, the tagged-only view, and byte size text. FileList holds FileRecord entries whose
 * ThumbSlot ties each record to its thumbnail. Sorting and narrowing move records together with
 * their slot, and only Restore and a fresh scan renumber the slots.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "browser/file_list/byte_size_text.h"
#include "browser/file_list/dos_file_time.h"
#include "browser/file_list/file_selection.h"
#include "browser/file_list/file_sort.h"
#include "browser/file_list/folder_scan.h"
#include "browser/file_list/media_kinds.h"
#include "browser/file_list/name_pattern.h"
#include "browser/file_list/sort_menu.h"
#include "browser/file_list/tagged_view.h"
#include "support/local_time.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::LocalTime;
using testing::TempFolder;

// Returns the record names in list order, for comparison with an expected sequence.
std::vector<std::string> Names(const FileList& list) {
  std::vector<std::string> names;
  for (const FileRecord& r : list.records()) names.push_back(r.Name);
  return names;
}

// Builds a list in memory with each ThumbSlot equal to the record's starting index, so a test can
// see after a sort where each record came from.
FileList ListOf(std::initializer_list<std::pair<const char*, int>> files) {
  FileList list;
  for (const auto& [name, size] : files) {
    FileRecord r;
    r.Name = name;
    r.Size = size;
    r.ThumbSlot = list.count();
    list.push_back(r);
  }
  return list;
}

TEST(MediaKinds, DefaultTableAndMediaLists) {
  const MediaKinds& kinds = DefaultMediaKinds();
  ASSERT_EQ(kinds.size(), 45u);
  EXPECT_EQ(kinds.front().extension, "3gp");
  EXPECT_EQ(kinds[1].extension, "jpg");
  EXPECT_EQ(kinds.back().extension, "m4a");
  for (const MediaKind& k : kinds) EXPECT_TRUE(k.listed) << k.extension;
  // Lines from MediaKindLines parse back to the same table. Parsing drops a line without "=" or
  // with an empty extension, and "=0" gives an unlisted kind.
  EXPECT_EQ(ParseMediaKinds(MediaKindLines(kinds)), kinds);
  EXPECT_EQ(ParseMediaKinds({"jpg=1", "gif=0", "broken", "=1"}),
            (MediaKinds{{"jpg", true}, {"gif", false}}));

  struct Case {
    const char* name;
    bool media, playback;
  } cases[] = {
      {"clip.AVI", true, true}, {"song.mp3", true, true}, {"x.mp", true, true},  // ".mp" occurs in the list text
      {"phone.MP4", true, true}, {"web.webm", true, true}, {"voice.m4a", true, true},
      {"photo.jpg", false, false}, {"sound.ogg", false, true}, {"noext", false, false}, {"dot.", false, false},
  };
  // Extensions are compared without regard to case. ogg counts only for playback, and a name with
  // no extension or a trailing dot is neither media nor playback.
  for (const Case& c : cases) {
    EXPECT_EQ(IsMediaFileName(c.name), c.media) << c.name;
    EXPECT_EQ(IsPlaybackFileName(c.name), c.playback) << c.name;
  }
}

TEST(NamePattern, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"ab*", "ABcdef", true}, {"ab*", "xab", false}, {"a?c*", "abc", true}, {"a?c*", "ac", false},
      {"*b", "xab", true},     {"*", "", true},        {"ä*", "Äpfel", true}, {"**a*b", "zzab", true},
      {"a*b*c", "abxbc", true}, {"a*b*c", "abxbd", false},
  };
  // A pattern must cover the whole name: "*b" matches "xab" but "ab*" does not. "?" needs exactly
  // one character, so "a?c*" rejects "ac", and case folding reaches non-ASCII letters such as ä
  // and Ä.
  for (const Case& c : cases) EXPECT_EQ(MatchesNamePattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFileTime, PacksLocalTimeAndClampsToItsRange) {
  const std::int32_t packed = PackDosDateTime(LocalTime(2010, 6, 15, 12, 34, 57));
  // The high 16 bits hold year minus 1980 (30), the month (6) and the day (15). The low 16 bits
  // hold the hour (12), the minute (34) and the seconds halved (57 / 2 = 28), so 57 seconds reads
  // back as 56.
  EXPECT_EQ(static_cast<std::uint32_t>(packed), ((30u << 9 | 6u << 5 | 15u) << 16) | (12u << 11 | 34u << 5 | 28u));
  EXPECT_EQ(DosDateTimeToCivil(packed), MakeCivilSeconds(2010, 6, 15, 12, 34, 56));
  EXPECT_EQ(PackDosDateTime(LocalTime(1975, 3, 1)), 0x00210000);  // before 1980: its first second
  EXPECT_EQ(DosDateTimeToCivil(0x00210000), MakeCivilSeconds(1980, 1, 1));
  EXPECT_LT(PackDosDateTime(LocalTime(2050, 1, 1)), 0);  // from 2044 the packed value is negative
  // The negative packed value still decodes to a date after 2043.
  EXPECT_GT(DosDateTimeToCivil(PackDosDateTime(LocalTime(2050, 1, 1))), MakeCivilSeconds(2043, 1, 1));
}

TEST(ScanFolder, ListsKindsCaseInsensitivelySortedByName) {
  TempFolder dir;
  dir.write("z.jpg");
  dir.write("a.gif");
  dir.write("B.JPG");
  dir.write("c.Tiff");       // found by "tif" as on a volume with short names
  dir.write("notes.txt");
  dir.write(".hidden.jpg");
  dir.write("clip.avi");
  std::filesystem::create_directory(dir.file("folder.jpg"));
  ::symlink(dir.file("z.jpg").c_str(), dir.file("link.png").c_str());

  FileList list;
  // The scan matches extensions without regard to case. It skips the dot-prefixed name, the folder
  // named like a picture and the .txt file, and lists the symlink as a file, giving six entries
  // with a total size of 6.
  const ScanResult result = ScanFolder(dir.path(), DefaultMediaKinds(), FilterState{}, list);
  // z.jpg is found before a.gif in table order, but the list is sorted.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.gif", "B.JPG", "c.Tiff", "clip.avi", "link.png", "z.jpg"}));
  EXPECT_EQ(result.count, 6);
  EXPECT_EQ(result.totalSize, 6);
  // A fresh scan numbers ThumbSlot in list order and leaves the picture info and all marks at
  // zero.
  for (int i = 0; i < list.count(); ++i) {
    EXPECT_EQ(list[i].ThumbSlot, i);
    EXPECT_EQ(list[i].Picture, PictureInfo{});
    EXPECT_EQ(list[i].Selected + list[i].Tagged + list[i].Spare, 0);
  }

  MediaKinds noGif = DefaultMediaKinds();
  for (MediaKind& k : noGif)
    if (k.extension == "gif" || k.extension == "avi") k.listed = false;
  // The scan replaces the list's contents; with gif and avi unlisted, a.gif and clip.avi drop out.
  ScanFolder(dir.path(), noGif, FilterState{}, list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B.JPG", "c.Tiff", "link.png", "z.jpg"}));
}

TEST(ScanFolder, ListsPicturesOfTodaysPhonesAndCameras) {
  TempFolder dir;
  for (const char* name : {"phone.HEIC", "still.heif", "web.webp", "new.avif", "next.jxl", "canon.CR2", "canon.cr3",
                           "nikon.nef", "sony.arw", "adobe.dng", "olympus.orf", "fuji.RAF", "panasonic.rw2"})
    dir.write(name);
  FileList list;
  // All 13 phone, camera and raw extensions are in the default table.
  EXPECT_EQ(ScanFolder(dir.path(), DefaultMediaKinds(), FilterState{}, list).count, 13);

  MediaKinds noRaw = DefaultMediaKinds();
  for (MediaKind& k : noRaw)
    if (k.extension == "cr2" || k.extension == "nef" || k.extension == "heic") k.listed = false;
  ScanFolder(dir.path(), noRaw, FilterState{}, list);
  EXPECT_EQ(list.count(), 10);
  // Unlisting cr2, nef and heic leaves ten files, none of them a media kind; cr3 and heif stay
  // listed.
  for (int i = 0; i < list.count(); ++i) EXPECT_FALSE(IsMediaFileName(list[i].Name)) << list[i].Name;
}

TEST(ScanFolder, RecordsSizeAndDosTimeOfEachFile) {
  TempFolder dir;
  const std::time_t when = LocalTime(2016, 2, 29, 23, 59, 58);
  // The modified time is set to a leap day at an even second, so the two-second DOS form reads it
  // back exactly.
  dir.write("big.png", 5000, when);
  FileList list;
  ScanFolder(dir.path(), DefaultMediaKinds(), FilterState{}, list);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list[0].Size, 5000);
  EXPECT_EQ(list[0].FileTime, PackDosDateTime(when));
  EXPECT_EQ(DosDateTimeToCivil(list[0].FileTime), MakeCivilSeconds(2016, 2, 29, 23, 59, 58));
}

TEST(ScanFolder, NameFilterMatchesTheStartOfNames) {
  TempFolder dir;
  for (const char* name : {"abc.jpg", "ABd.png", "xab.jpg", "ac.jpg", "a.b.gif"}) dir.write(name);
  struct Case {
    const char* prefix;
    std::vector<std::string> listed;
  } cases[] = {
      {"ab", {"abc.jpg", "ABd.png"}},
      {"a?c", {"abc.jpg"}},
      {"*b", {"a.b.gif", "abc.jpg", "ABd.png", "xab.jpg"}},
      {"a.", {"a.b.gif"}},
      {"zz", {}},
  };
  for (const Case& c : cases) {
    FilterState filter;
    filter.NamePrefix = c.prefix;
    FileList list;
    // NamePrefix is matched at the start of the name as though followed by "*": "xab.jpg" passes
    // only a prefix starting with "*", and "a." matches the dot literally; results come in name
    // order.
    ScanFolder(dir.path(), DefaultMediaKinds(), filter, list);
    EXPECT_EQ(Names(list), c.listed) << c.prefix;
  }
}

TEST(ScanFolder, FolderThatCannotBeReadGivesAnEmptyList) {
  TempFolder dir;
  dir.write("a.jpg");
  FileList list = ListOf({{"old.jpg", 1}});
  // A missing folder also empties the list that was passed in, not only the returned count.
  EXPECT_EQ(ScanFolder(dir.file("missing"), DefaultMediaKinds(), FilterState{}, list).count, 0);
  EXPECT_TRUE(list.empty());
  if (::geteuid() != 0) {  // root reads any folder
    ::chmod(dir.path().c_str(), 0);
    EXPECT_EQ(ScanFolder(dir.path(), DefaultMediaKinds(), FilterState{}, list).count, 0);
  }
}

TEST(SortFileList, NamesInLocaleOrderWithoutRegardToCase) {
  FileList list = ListOf({{"b.jpg", 1}, {"A.jpg", 2}, {"c.jpg", 3}, {"a2.jpg", 4}, {"_x.jpg", 5}});
  // English collation ignores case and puts "_x" first, and descending order reverses the whole
  // list.
  SortFileList(list, true, kSortByName, QLocale(QLocale::English));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"_x.jpg", "A.jpg", "a2.jpg", "b.jpg", "c.jpg"}));
  SortFileList(list, false, kSortByName, QLocale(QLocale::English));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c.jpg", "b.jpg", "a2.jpg", "A.jpg", "_x.jpg"}));
  // Names that differ only in case still get one fixed order.
  FileList twins = ListOf({{"a.jpg", 1}, {"A.jpg", 2}});
  FileList swapped = ListOf({{"A.jpg", 2}, {"a.jpg", 1}});
  SortFileList(twins, true, kSortByName);
  SortFileList(swapped, true, kSortByName);
  EXPECT_EQ(Names(twins), Names(swapped));
}

TEST(SortFileList, IntegerKeysAreStableAndKeepThumbSlots) {
  FileList list = ListOf({{"a", 30}, {"b", 10}, {"c", 30}, {"d", -5}});
  list.setPicture(0, {"JPEG", 640, 480, 24});
  list.setPicture(1, {"png", 10, 20, 24});
  SortFileList(list, true, kSortBySize);
  // The size -5 sorts first, and a and c, both 30, keep their input order in both directions.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "b", "a", "c"}));  // a before c: stable
  EXPECT_EQ(list[2].ThumbSlot, 0);  // each record keeps its thumbnail
  EXPECT_EQ(list[2].Picture.Width, 640);
  SortFileList(list, false, kSortBySize);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c", "b", "d"}));
  // The type sort starts from the descending size order a, c, b, d. The records without a picture
  // have an empty type and keep that order at the front, ahead of JPEG and png.
  SortFileList(list, true, kSortByType);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "d", "a", "b"}));  // "", "", JPEG, png
}

TEST(SortFileList, UserOrderIsRecordedAndReapplied) {
  FileList list = ListOf({{"c", 1}, {"a", 2}, {"b", 3}});
  // RecordUserOrder captures the present order. ApplyUserOrder rearranges a later list to match
  // and puts records it does not know at the end.
  const std::vector<std::int32_t> order = RecordUserOrder(list);
  // A later listing in name order, with a new file.
  FileList later = ListOf({{"a", 2}, {"b", 3}, {"c", 1}, {"d", 4}});
  ApplyUserOrder(later, order);
  EXPECT_EQ(Names(later), (std::vector<std::string>{"c", "a", "b", "d"}));
  // A file gone since the order was recorded is skipped over.
  FileList fewer = ListOf({{"a", 2}, {"c", 1}});
  ApplyUserOrder(fewer, order);
  EXPECT_EQ(Names(fewer), (std::vector<std::string>{"c", "a"}));
}

TEST(SortMenu, EachClickReversesTheDirectionAndIsRemembered) {
  FileList list = ListOf({{"a.jpg", 2}, {"b.jpg", 1}, {"c.jpg", 3}});
  SortMenu menu;
  FolderMemoryRecord memory;
  // Click sorts the list and stores the key and direction in the FolderMemoryRecord. Each entry
  // keeps its own direction, and defaultEntry follows the last entry clicked.
  menu.Click(SortMenuEntry::Name, list, memory);  // first click after a scan: Z to A
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c.jpg", "b.jpg", "a.jpg"}));
  EXPECT_EQ(memory.sortKey, kSortByName);
  EXPECT_FALSE(memory.sortAscending);
  EXPECT_EQ(menu.defaultEntry(), SortMenuEntry::Name);
  menu.Click(SortMenuEntry::Name, list, memory);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_TRUE(memory.sortAscending);
  menu.Click(SortMenuEntry::FileSize, list, memory);  // its own first click: largest first
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c.jpg", "a.jpg", "b.jpg"}));
  EXPECT_EQ(menu.defaultEntry(), SortMenuEntry::FileSize);

  menu.Click(SortMenuEntry::UserSpecified, list, memory);
  EXPECT_EQ(memory.sortKey, kSortUserOrder);
  // UserSpecified stores the order the list has now, which is c, a, b from the size sort.
  EXPECT_EQ(memory.userOrder, RecordUserOrder(list));
}

TEST(SortMenu, RestoreReappliesTheRememberedSortAndResetsSlots) {
  FolderMemoryRecord memory;
  memory.sortKey = kSortByName;
  memory.sortAscending = false;
  FileList list = ListOf({{"a.jpg", 1}, {"b.jpg", 1}, {"c.jpg", 1}});
  SortMenu menu;
  // Restore sorts by the remembered key and direction and then renumbers ThumbSlot to the new
  // positions.
  menu.Restore(list, memory);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"c.jpg", "b.jpg", "a.jpg"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i].ThumbSlot, i);
  EXPECT_EQ(menu.defaultEntry(), SortMenuEntry::Name);
  EXPECT_EQ(menu.tag(SortMenuEntry::Name), -1);  // the next click reverses: A to Z

  FolderMemoryRecord user;
  user.sortKey = kSortUserOrder;
  user.userOrder = RecordUserOrder(ListOf({{"b.jpg", 1}, {"a.jpg", 1}}));
  // The remembered user order puts b before a; c, which it does not know, follows them.
  menu.Restore(list, user);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b.jpg", "a.jpg", "c.jpg"}));

  FileList untouched = ListOf({{"b", 1}, {"a", 1}});
  SortMenu fresh;
  // An empty memory record leaves the order as it is and sets no default entry.
  fresh.Restore(untouched, FolderMemoryRecord{});
  EXPECT_EQ(Names(untouched), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(fresh.defaultEntry());
}

TEST(FileSelection, SelectionAndTagOperations) {
  FileList list = ListOf({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}});
  EXPECT_EQ(FirstSelected(list), -1);
  EXPECT_EQ(LastSelected(list), 0);  // none selected reads as 0
  // Passing true replaces the whole selection and passing false adds to it, which is why selecting
  // item 0 with true later leaves a count of 1.
  SelectItem(list, 1, true);
  SelectItem(list, 3, false);
  EXPECT_EQ(CountSelected(list), 2);
  EXPECT_EQ(FirstSelected(list), 1);
  EXPECT_EQ(LastSelected(list), 3);
  EXPECT_EQ(NextSelected(list, 1), 3);
  EXPECT_EQ(NextSelected(list, 3), -1);
  // An index past the end reads as not selected instead of failing.
  EXPECT_FALSE(IsSelected(list, 7));
  list[1].Tagged = 1;
  // ToggleTagOfSelected flips the tag of each selected record, while SetTagOfSelected sets them
  // all to one value.
  ToggleTagOfSelected(list);
  EXPECT_EQ(list[1].Tagged, 0);
  EXPECT_EQ(list[3].Tagged, 1);
  SetTagOfSelected(list, true);
  EXPECT_EQ(list[1].Tagged + list[3].Tagged, 2);
  SelectItem(list, 0, true);
  EXPECT_EQ(CountSelected(list), 1);
  EXPECT_EQ(FindFileByName(list, "c"), 2);
  // FindFileByName compares names exactly, with case.
  EXPECT_EQ(FindFileByName(list, "C"), -1);
  EXPECT_EQ(TotalSize(list), 4);
}

TEST(TaggedOnlyView, KeepsACopyAndPutsItBack) {
  FileList list = ListOf({{"a", 1}, {"b", 1}, {"c", 1}});
  TaggedOnlyView view;
  // Enter returns false and leaves the list alone when nothing is tagged. Otherwise it keeps a
  // copy of the full list and narrows the list to the tagged records, each with its own ThumbSlot.
  EXPECT_FALSE(view.Enter(list));  // nothing tagged: nothing changes
  EXPECT_FALSE(view.active());
  EXPECT_EQ(list.count(), 3);

  list[0].Tagged = 1;
  list[2].Tagged = 1;
  ASSERT_TRUE(view.Enter(list));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list[1].ThumbSlot, 2);  // thumbnails stay with their records
  list[0].Tagged = 0;  // marks changed in the narrowed list...
  list[1].Selected = 1;
  // Leave puts the kept copy back, so mark changes made while narrowed are dropped.
  view.Leave(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list[0].Tagged, 1);  // ...are those of the copy again
  EXPECT_EQ(list[2].Selected, 0);
}

// Sizes are counted in units of 1024 bytes: 150000 bytes give 146 KB, 5000000 give 4.8 MB and
// 2000000000 give 1.86 GB. Precision shrinks as the value grows, from 4.8 MB to 466 GB to 1,863
// GB. 999 bytes show as 1 KB without a decimal, while 1000 bytes show as 1.0 KB.
TEST(FormatByteSize, UnitsAndDecimalsByMagnitude) {
  const QLocale english(QLocale::English);
  struct Case {
    std::int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 KB"},          {999, "1 KB"},           {1000, "1.0 KB"},        {150000, "146 KB"},
      {1000000, "1.0 MB"},  {5000000, "4.8 MB"},     {2000000000, "1.86 GB"}, {500000000000, "466 GB"},
      {2000000000000, "1,863 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.bytes, english).toStdString(), c.text) << c.bytes;
  // Both the decimal separator and the grouping follow the locale passed in.
  EXPECT_EQ(FormatByteSize(5000000, QLocale(QLocale::German)).toStdString(), "4,8 MB");
}

}  // namespace
}  // namespace orvane
