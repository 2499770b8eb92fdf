/*
 * Maps the name filter list and the active filter to and from the "FilterHistory" lines.
 */
#include "settings/filter_history.h"

#include "settings/setting_lines.h"
#include "settings/settings_access.h"

namespace orvane {

FilterHistory ReadFilterHistory(SettingsStore& store) {
  FilterHistory history;
  history.entries = ReadHistoryLines(store, kSectionStartUp, "FilterHistory");
  if (history.entries.empty()) return history;
  // Lines "*", "a", "b" give entries a and b with no active filter. Lines "a", "b" keep both as
  // entries and make "a" active.
  if (history.entries.front() == "*") {
    history.entries.erase(history.entries.begin());
  } else {
    history.activeFilter = history.entries.front();
  }
  return history;
}

void WriteFilterHistory(SettingsStore& store, const FilterHistory& history) {
  std::vector<std::string> lines;
  // With an active filter nothing is added, so the filter reads back as active only if it is
  // already the first entry.
  if (history.activeFilter.empty()) lines.push_back("*");
  lines.insert(lines.end(), history.entries.begin(), history.entries.end());
  WriteHistoryLines(store, kSectionStartUp, "FilterHistory", lines);
}

}  // namespace orvane
