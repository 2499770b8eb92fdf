#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <string>

#include "browser/file_list/dos_file_time.h"

namespace orvane {

// Modes of the size and date lists of the filter panel.
enum class FilterRangeMode { None = -1, AtLeast = 0, AtMost = 1, Between = 2 };

// The filter the scan applies, set from the filter panel before every scan.
struct FilterState {
  std::string NamePrefix;     // as typed; "*" and "?" keep their meaning
  std::int32_t SizeMin = 0;   // KB
  std::int32_t SizeMax = 0;   // KB
  CivilSeconds DateFrom = 0;
  CivilSeconds DateTo = 0;
  int FilterMode = 0;         // 0..15: which size and date tests apply
};

// Whether a directory entry of `size` bytes written at `dosTime` passes the
// size and date tests of the filter's mode (the name is matched by the scan).
bool PassesFilter(const FilterState& filter, std::int32_t size, std::int32_t dosTime);

// What the filter panel shows, as the panel widgets hold it.
struct FilterPanelFields {
  QString nameText;
  bool sizeTicked = false;
  FilterRangeMode sizeMode = FilterRangeMode::None;
  QString size1Text, size2Text;
  bool dateTicked = false;
  FilterRangeMode dateMode = FilterRangeMode::None;
  QDate date1, date2;           // null when the field is empty
  QString time1Text, time2Text; // "hh:nn"
};

// The upper date of "between" when the second date is left empty.
CivilSeconds DefaultUpperDate();

// Turns the panel into the filter state; `previous` supplies the mode kept
// when a ticked filter has no mode selected.
FilterState ApplyFilterPanel(const FilterPanelFields& panel, const FilterState& previous);

// The search summary shown above the grid ("Search:  Name beginning with ...").
QString FilterSummaryText(const FilterPanelFields& panel, const QLocale& locale = QLocale::system());

}  // namespace orvane
