/*
 * Applies the filter panel's size and date tests to directory entries and converts the panel
 * widgets into a FilterState. ApplyFilterPanel encodes which tests are ticked and their modes into
 * one FilterMode number from 0 to 15; PassesFilter decodes that same number back into one size
 * test and one date test. FilterSummaryText only describes the panel and does not read the state.
 */
#include "browser/file_list/file_filter.h"

#include <QTime>

#include <optional>
#include <utility>

namespace orvane {
namespace {

// The largest KB count whose byte value, times 1024, still fits a signed 32-bit value; used when
// no upper size is given.
constexpr std::int32_t kLargestSizeKb = 2097151;

bool SizePasses(const FilterState& f, int sizeTest, std::int32_t size) {
  // Bounds are compared in bytes as signed 32-bit values, as they always were.
  const auto min = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.SizeMin) * 1024u);
  const auto max = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.SizeMax) * 1024u);
  switch (sizeTest) {
    case 0: return size >= min;
    // "At most" compares against SizeMin: the single typed size is always stored there, SizeMax
    // only for "between".
    case 1: return size <= min;
    case 2: return size >= min && size <= max;
    default: return true;
  }
}

bool DatePasses(const FilterState& f, int dateTest, CivilSeconds date) {
  switch (dateTest) {
    case 0: return date >= f.DateFrom;
    // As with size, "at most" uses the first date, DateFrom.
    case 1: return date <= f.DateFrom;
    case 2: return date >= f.DateFrom && date <= f.DateTo;
    default: return true;
  }
}

CivilSeconds CivilOf(const QDate& date, const QString& timeText) {
  QTime time = QTime::fromString(timeText, QStringLiteral("hh:mm"));
  // An empty or malformed time counts as midnight of the chosen date.
  if (!time.isValid()) time = QTime(0, 0);
  return MakeCivilSeconds(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

QString ModeText(FilterRangeMode mode) {
  switch (mode) {
    case FilterRangeMode::AtLeast: return QStringLiteral("at least");
    case FilterRangeMode::AtMost: return QStringLiteral("at most");
    case FilterRangeMode::Between: return QStringLiteral("between");
    case FilterRangeMode::None: break;
  }
  return {};
}

}  // namespace

bool PassesFilter(const FilterState& filter, std::int32_t size, std::int32_t dosTime) {
  const int mode = filter.FilterMode;
  // Mode 0 and any value outside 1..15 apply no tests.
  if (mode <= 0 || mode > 15) return true;
  int sizeTest = -1, dateTest = -1;
  if (mode <= 3) {
    sizeTest = mode - 1;
  } else if (mode <= 6) {
    dateTest = mode - 4;
  } else {
    // Modes 7–15 combine both tests; mode 11 gives size test 1 and date test 1, both "at most".
    sizeTest = (mode - 7) / 3;
    dateTest = (mode - 7) % 3;
  }
  if (sizeTest >= 0 && !SizePasses(filter, sizeTest, size)) return false;
  // The DOS time is unpacked only when a date test applies.
  return dateTest < 0 || DatePasses(filter, dateTest, DosDateTimeToCivil(dosTime));
}

CivilSeconds DefaultUpperDate() { return MakeCivilSeconds(2019, 1, 1, 12, 0); }

FilterState ApplyFilterPanel(const FilterPanelFields& panel, const FilterState& previous) {
  FilterState f;
  f.NamePrefix = panel.nameText.toStdString();
  // Starting from the previous mode means a ticked test whose list shows None (index -1) keeps the
  // old mode below.
  f.FilterMode = previous.FilterMode;
  std::optional<CivilSeconds> dateFrom, dateTo;
  if (panel.sizeTicked) {
    f.SizeMin = panel.size1Text.toInt();
    if (!panel.size2Text.isEmpty() && panel.sizeMode == FilterRangeMode::Between)
      f.SizeMax = panel.size2Text.toInt();
  }
  if (panel.dateTicked) {
    if (!panel.date1.isNull()) dateFrom = CivilOf(panel.date1, panel.time1Text);
    if (!panel.date2.isNull() && panel.dateMode == FilterRangeMode::Between)
      dateTo = CivilOf(panel.date2, panel.time2Text);
  }
  // A size with no upper bound, or an upper bound of 0, becomes the largest allowed.
  if (f.SizeMax == 0) f.SizeMax = kLargestSizeKb;
  // An empty first date becomes 1899-12-30, so "at least" then passes every entry.
  f.DateFrom = dateFrom.value_or(MakeCivilSeconds(1899, 12, 30));
  f.DateTo = dateTo.value_or(DefaultUpperDate());
  // Reversed size bounds are swapped; with only one size given SizeMax is the largest, so nothing
  // changes.
  if (f.SizeMax < f.SizeMin) std::swap(f.SizeMin, f.SizeMax);
  // Only "between" uses the upper date: swapping it in for "at least" or
  // "at most" would move a recent lower bound back to the default 2019 date.
  if (panel.dateMode == FilterRangeMode::Between && f.DateFrom > f.DateTo) std::swap(f.DateFrom, f.DateTo);

  const int sizeIndex = static_cast<int>(panel.sizeMode);
  const int dateIndex = static_cast<int>(panel.dateMode);
  if (!panel.sizeTicked && !panel.dateTicked) {
    f.FilterMode = 0;
  } else if (panel.sizeTicked && !panel.dateTicked) {
    if (sizeIndex >= 0) f.FilterMode = 1 + sizeIndex;
  } else if (!panel.sizeTicked && panel.dateTicked) {
    if (dateIndex >= 0) f.FilterMode = 4 + dateIndex;
  } else if (sizeIndex >= 0 && dateIndex >= 0) {
    // The inverse of PassesFilter's decoding: size "between" (2) with date "at least" (0) gives 7
    // + 6 + 0 = 13, which decodes back to size test 2 and date test 0.
    f.FilterMode = 7 + 3 * sizeIndex + dateIndex;
  }
  return f;
}

QString FilterSummaryText(const FilterPanelFields& panel, const QLocale& locale) {
  QString text = QStringLiteral("Search:  ");
  // The size and date parts repeat the panel's own text, not the normalised values of FilterState,
  // so swapped or defaulted bounds are shown as typed.
  if (!panel.nameText.isEmpty())
    text += QStringLiteral("Name beginning with \"") + panel.nameText + QStringLiteral("\"  ");
  if (panel.sizeTicked) {
    text += QStringLiteral("Size ") + ModeText(panel.sizeMode) + QStringLiteral(" \"") + panel.size1Text;
    if (panel.sizeMode == FilterRangeMode::Between) text += QStringLiteral(" and ") + panel.size2Text;
    text += QStringLiteral(" kb\"  ");
  }
  if (panel.dateTicked) {
    text += QStringLiteral("Date ") + ModeText(panel.dateMode) + QStringLiteral(" \"") +
            locale.toString(panel.date1, QLocale::ShortFormat) + QStringLiteral("\"");
    if (panel.dateMode == FilterRangeMode::Between)
      text += QStringLiteral(" - \"") + locale.toString(panel.date2, QLocale::ShortFormat) + QStringLiteral("\"");
  }
  return text;
}

}  // namespace orvane
