#pragma once

#include <string>
#include <vector>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// The name filter's drop-down list below its fixed first entry
// "---Clear filter items", and the filter text in use.
struct FilterHistory {
  std::vector<std::string> entries;
  std::string activeFilter;  // empty: no name filter
  friend bool operator==(const FilterHistory&, const FilterHistory&) = default;
};

// "FilterHistory" under "StartUp". A first line "*" stands for "no filter was
// active" and is not an entry; otherwise the first line is the active filter.
FilterHistory ReadFilterHistory(SettingsStore& store);
void WriteFilterHistory(SettingsStore& store, const FilterHistory& history);

}  // namespace orvane
