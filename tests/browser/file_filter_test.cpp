/*
 * Tests the browser's file filter. ApplyFilterPanel turns the panel fields into a FilterState,
 * with bounds, defaults and FilterMode. PassesFilter tests one file's size and packed DOS time
 * against that state. FilterSummaryText describes the panel as text, and ScanFolder applies the
 * resulting filter while listing a folder.
 */
#include <gtest/gtest.h>

#include "browser/file_list/file_filter.h"
#include "browser/file_list/folder_scan.h"
#include "support/local_time.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// Filter bounds are in kilobytes while sizes given to PassesFilter are in bytes, so with bounds 10
// and 100, 5 * KB falls below the range and 500 * KB above it.
constexpr std::int32_t KB = 1024;

// Packs a local date and hour, noon by default, into the DOS date-time form that PassesFilter
// takes.
std::int32_t Dos(int year, int month, int day, int hour = 12) {
  return PackDosDateTime(testing::LocalTime(year, month, day, hour));
}

// The table is the specification of FilterMode 0 to 15. For example, mode 0 passes everything,
// mode 3 passes only the middle size at any date, and mode 11 passes none of these files.
TEST(PassesFilter, SixteenModesCombineSizeAndDateTests) {
  FilterState f;
  f.SizeMin = 10;
  f.SizeMax = 100;
  f.DateFrom = MakeCivilSeconds(2010, 1, 1);
  f.DateTo = MakeCivilSeconds(2012, 1, 1);
  const std::int32_t small = 5 * KB, middle = 50 * KB, large = 500 * KB;
  const std::int32_t early = Dos(2005, 6, 1), within = Dos(2011, 6, 1), late = Dos(2015, 6, 1);
  // For each mode: which of small/middle/large pass at a date within, and
  // which of early/within/late pass at the middle size.
  struct Case {
    int mode;
    bool sizes[3];
    bool dates[3];
  } cases[] = {
      {0, {1, 1, 1}, {1, 1, 1}},  {1, {0, 1, 1}, {1, 1, 1}},  {2, {1, 0, 0}, {0, 0, 0}},
      {3, {0, 1, 0}, {1, 1, 1}},  {4, {1, 1, 1}, {0, 1, 1}},  {5, {0, 0, 0}, {1, 0, 0}},
      {6, {1, 1, 1}, {0, 1, 0}},  {7, {0, 1, 1}, {0, 1, 1}},  {8, {0, 0, 0}, {1, 0, 0}},
      {9, {0, 1, 1}, {0, 1, 0}},  {10, {1, 0, 0}, {0, 0, 0}}, {11, {0, 0, 0}, {0, 0, 0}},
      {12, {1, 0, 0}, {0, 0, 0}}, {13, {0, 1, 0}, {0, 1, 1}}, {14, {0, 0, 0}, {1, 0, 0}},
      {15, {0, 1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    f.FilterMode = c.mode;
    const std::int32_t sizes[] = {small, middle, large};
    const std::int32_t dates[] = {early, within, late};
    // Sizes are tried at an in-range date and dates at an in-range size, so each assertion
    // exercises only one test of the mode.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(PassesFilter(f, sizes[i], within), c.sizes[i]) << "mode " << c.mode << " size " << i;
      EXPECT_EQ(PassesFilter(f, middle, dates[i]), c.dates[i]) << "mode " << c.mode << " date " << i;
    }
  }
}

TEST(ApplyFilterPanel, BoundsDefaultsAndSwaps) {
  FilterPanelFields panel;
  panel.sizeTicked = true;
  panel.sizeMode = FilterRangeMode::Between;
  panel.size1Text = "100";
  panel.size2Text = "10";
  FilterState f = ApplyFilterPanel(panel, {});
  EXPECT_EQ(f.SizeMin, 10);  // swapped bounds
  EXPECT_EQ(f.SizeMax, 100);
  // A ticked Between size filter on its own gives FilterMode 3.
  EXPECT_EQ(f.FilterMode, 3);

  panel.sizeMode = FilterRangeMode::AtLeast;
  panel.size1Text = "abc";  // not a number: 0
  panel.size2Text.clear();
  f = ApplyFilterPanel(panel, {});
  EXPECT_EQ(f.SizeMin, 0);
  // With AtLeast, the unparsable lower bound becomes 0 and the upper bound 2097151, so every size
  // passes in mode 1.
  EXPECT_EQ(f.SizeMax, 2097151);
  EXPECT_EQ(f.FilterMode, 1);

  FilterPanelFields dates;
  dates.dateTicked = true;
  dates.dateMode = FilterRangeMode::Between;
  dates.date1 = QDate(2015, 3, 1);
  dates.time1Text = "08:30";
  f = ApplyFilterPanel(dates, {});
  // An empty second date means noon of 1 January 2019.
  EXPECT_EQ(f.DateFrom, MakeCivilSeconds(2015, 3, 1, 8, 30));
  EXPECT_EQ(f.DateTo, DefaultUpperDate());
  // A Between date filter on its own gives mode 6. A file at 14:00 on 1 January 2019 lies after
  // the noon upper default and fails.
  EXPECT_EQ(f.FilterMode, 6);
  EXPECT_TRUE(PassesFilter(f, 1, Dos(2017, 1, 1)));
  EXPECT_FALSE(PassesFilter(f, 1, Dos(2019, 1, 1, 14)));
  dates.date1 = QDate(2021, 3, 1);  // after the default upper date: the bounds swap
  f = ApplyFilterPanel(dates, {});
  // The default upper date becomes DateFrom and the entered date becomes DateTo.
  EXPECT_EQ(f.DateFrom, DefaultUpperDate());
  EXPECT_EQ(f.DateTo, MakeCivilSeconds(2021, 3, 1, 8, 30));

  // "at least" a recent date keeps that date: the unused upper bound does
  // not swap in.
  dates.dateMode = FilterRangeMode::AtLeast;
  dates.date1 = QDate(2023, 5, 1);
  dates.time1Text = "00:00";
  f = ApplyFilterPanel(dates, {});
  EXPECT_EQ(f.DateFrom, MakeCivilSeconds(2023, 5, 1));
  EXPECT_FALSE(PassesFilter(f, 1, Dos(2020, 1, 1)));
  EXPECT_TRUE(PassesFilter(f, 1, Dos(2024, 1, 1)));
}

TEST(ApplyFilterPanel, ModeFromTheTickedFilters) {
  FilterPanelFields panel;
  FilterState previous;
  previous.FilterMode = 9;
  // With nothing ticked the mode is 0, whatever the previous state held.
  EXPECT_EQ(ApplyFilterPanel(panel, previous).FilterMode, 0);
  panel.sizeTicked = panel.dateTicked = true;
  panel.sizeMode = FilterRangeMode::AtMost;
  panel.dateMode = FilterRangeMode::Between;
  // AtMost size together with Between date gives mode 12.
  EXPECT_EQ(ApplyFilterPanel(panel, previous).FilterMode, 7 + 3 * 1 + 2);
  panel.dateMode = FilterRangeMode::None;  // a ticked filter without mode keeps the old one
  EXPECT_EQ(ApplyFilterPanel(panel, previous).FilterMode, 9);
  panel.nameText = "IMG";
  // The name text goes into NamePrefix unchanged.
  EXPECT_EQ(ApplyFilterPanel(panel, previous).NamePrefix, "IMG");
}

TEST(FilterSummaryText, DescribesEachActiveFilter) {
  FilterPanelFields panel;
  // With no active filter the summary is just the label followed by two spaces.
  EXPECT_EQ(FilterSummaryText(panel).toStdString(), "Search:  ");
  panel.nameText = "IMG";
  panel.sizeTicked = true;
  panel.sizeMode = FilterRangeMode::Between;
  panel.size1Text = "10";
  panel.size2Text = "100";
  panel.dateTicked = true;
  panel.dateMode = FilterRangeMode::AtLeast;
  panel.date1 = QDate(2020, 1, 2);
  const QLocale c = QLocale::c();
  // The date part uses the locale's short date format, so the expected text is built with the same
  // QLocale call.
  EXPECT_EQ(FilterSummaryText(panel, c).toStdString(),
            "Search:  Name beginning with \"IMG\"  Size between \"10 and 100 kb\"  Date at least \"" +
                c.toString(QDate(2020, 1, 2), QLocale::ShortFormat).toStdString() + "\"");
}

TEST(ScanFolder, AppliesTheSizeFilterInKilobytes) {
  testing::TempFolder dir;
  dir.write("9k.jpg", 9 * KB);
  dir.write("10k.jpg", 10 * KB);
  dir.write("100k.jpg", 100 * KB);
  dir.write("101k.jpg", 101 * KB);
  FilterPanelFields panel;
  panel.sizeTicked = true;
  panel.sizeMode = FilterRangeMode::Between;
  panel.size1Text = "100";
  panel.size2Text = "10";
  FileList list;
  // The reversed bounds 100 and 10 are swapped. Files of 10k and 100k pass while 9k and 101k do
  // not, so both bounds are inclusive and in kilobytes; the result is in name order.
  ScanFolder(dir.path(), DefaultMediaKinds(), ApplyFilterPanel(panel, {}), list);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list[0].Name, "100k.jpg");
  EXPECT_EQ(list[1].Name, "10k.jpg");
}

}  // namespace
}  // namespace orvane
