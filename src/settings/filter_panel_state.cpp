/*
 * Loads and saves the filter panel's date and size filters. The dates are read here as strings,
 * while the modes and sizes come in already read by the settings loader. Saving an unticked filter
 * sets all three of its keys to 0, so the next read leaves it unticked.
 */
#include "settings/filter_panel_state.h"

#include "settings/settings_access.h"
#include "settings/settings_defaults.h"

namespace orvane {

FilterPanelState ReadFilterPanelState(SettingsStore& store, int dateMode, int sizeMode, int firstSize,
                                      int secondSize) {
  FilterPanelState state;
  const std::string firstDate = ReadSettingString(store, kSectionStartUp, "FilterDate1", setting_defaults::kFilterDate1);
  const std::string secondDate = ReadSettingString(store, kSectionStartUp, "FilterDate2", setting_defaults::kFilterDate2);
  // The second date counts only when the first is set. For example, "44000" and "0" tick the date
  // filter with one date and an empty second field.
  if (firstDate != "0") {
    state.dateOn = true;
    state.firstDate = firstDate;
    if (secondDate != "0") state.secondDate = secondDate;
  }
  // The modes are copied even when their filter stays unticked.
  state.dateMode = dateMode;
  if (firstSize > 0) {
    state.sizeOn = true;
    state.firstSize = firstSize;
    if (secondSize > 0) state.secondSize = secondSize;
  }
  state.sizeMode = sizeMode;
  return state;
}

void WriteFilterPanelState(SettingsStore& store, const FilterPanelState& state) {
  if (state.dateOn && !state.firstDate.empty()) {
    WriteSettingValue(store, kSectionStartUp, "FilterDate1", state.firstDate);
    WriteSettingValue(store, kSectionStartUp, "FilterDate2",
                      state.secondDate.empty() ? std::string_view("0") : std::string_view(state.secondDate));
    // A mode of -1 leaves the stored mode as it was.
    if (state.dateMode >= 0) WriteSettingInteger(store, kSectionStartUp, "FilterDate0", state.dateMode);
  } else {
    WriteSettingInteger(store, kSectionStartUp, "FilterDate0", 0);
    WriteSettingInteger(store, kSectionStartUp, "FilterDate1", 0);
    WriteSettingInteger(store, kSectionStartUp, "FilterDate2", 0);
  }
  if (state.sizeOn && state.firstSize > 0) {
    WriteSettingInteger(store, kSectionStartUp, "FilterSize1", state.firstSize);
    // The second size is written even when it is 0, and reading treats 0 as an empty field.
    WriteSettingInteger(store, kSectionStartUp, "FilterSize2", state.secondSize);
    if (state.sizeMode >= 0) WriteSettingInteger(store, kSectionStartUp, "FilterSize0", state.sizeMode);
  } else {
    WriteSettingInteger(store, kSectionStartUp, "FilterSize0", 0);
    WriteSettingInteger(store, kSectionStartUp, "FilterSize1", 0);
    WriteSettingInteger(store, kSectionStartUp, "FilterSize2", 0);
  }
}

}  // namespace orvane
