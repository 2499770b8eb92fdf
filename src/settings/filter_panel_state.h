#pragma once

#include <string>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// What the filter panel's date and size filters hold, as the settings keep
// it between runs. Dates are day numbers in the locale's number format
// ("0" in the settings: not used); sizes are KB (0: field empty).
struct FilterPanelState {
  bool dateOn = false;           // the date filter is ticked
  std::string firstDate;         // empty: the first date field is empty
  std::string secondDate;        // empty: the second pair is not used
  int dateMode = -1;             // "at least", "at most", "between"; -1 none
  bool sizeOn = false;
  int firstSize = 0;
  int secondSize = 0;
  int sizeMode = -1;
  friend bool operator==(const FilterPanelState&, const FilterPanelState&) = default;
};

// The stored filters: "FilterDate1"/"FilterDate2" (read here) and the modes
// and sizes the loader already read. A first date other than "0" ticks the
// date filter, a first size above 0 the size filter.
FilterPanelState ReadFilterPanelState(SettingsStore& store, int dateMode, int sizeMode, int firstSize,
                                      int secondSize);

// A ticked filter with a first value is written with its values (the mode
// only when one is selected); otherwise its three values are written as the
// integer 0.
void WriteFilterPanelState(SettingsStore& store, const FilterPanelState& state);

}  // namespace orvane
