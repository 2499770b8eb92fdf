#include "settings/media_kinds_setting.h"

#include "settings/setting_lines.h"
#include "settings/settings_access.h"

namespace orvane {

std::vector<std::string> ReadMediaKindLines(SettingsStore& store, const DefaultMediaKindsHook& defaultTable) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, kSectionStartUp, "FilterMedia");
  if (stored && IsBinary(*stored) && !std::get<SettingBytes>(*stored).empty())
    return SplitSettingLines(std::get<SettingBytes>(*stored));
  if (stored && !IsBinary(*stored)) DeleteSetting(store, kSectionStartUp, "FilterMedia");
  std::vector<std::string> lines = defaultTable ? defaultTable() : std::vector<std::string>{};
  SaveMediaKinds(store, lines);
  return lines;
}

void SaveMediaKinds(SettingsStore& store, const std::vector<std::string>& lines) {
  const SettingBytes bytes = JoinSettingLines(lines);
  WriteSettingValue(store, kSectionStartUp, "FilterMedia", std::span<const std::uint8_t>(bytes));
}

}  // namespace orvane
