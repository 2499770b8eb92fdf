/*
 * Keeps the "FilterMedia" table of media kinds under "StartUp" as CR LF separated lines, using the
 * line helpers to split and join them. ReadMediaKindLines runs at start and seeds the value from
 * the default table when needed, AddMissingMediaKinds only extends a table that is already stored,
 * and SaveMediaKinds writes the whole table back.
 */
#include "settings/media_kinds_setting.h"

#include <algorithm>
#include <cctype>

#include "settings/setting_lines.h"
#include "settings/settings_access.h"

namespace orvane {

std::vector<std::string> ReadMediaKindLines(SettingsStore& store, const DefaultMediaKindsHook& defaultTable) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, kSectionStartUp, "FilterMedia");
  if (stored && IsBinary(*stored) && !std::get<SettingBytes>(*stored).empty())
    return SplitSettingLines(std::get<SettingBytes>(*stored));
  // An empty binary value is not deleted here; the save below overwrites it, unless the default
  // lines are empty too, in which case the joined bytes are empty and the write does nothing.
  if (stored && !IsBinary(*stored)) DeleteSetting(store, kSectionStartUp, "FilterMedia");
  std::vector<std::string> lines = defaultTable ? defaultTable() : std::vector<std::string>{};
  SaveMediaKinds(store, lines);
  return lines;
}

void AddMissingMediaKinds(SettingsStore& store, std::span<const std::string_view> extensions) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, kSectionStartUp, "FilterMedia");
  if (!stored || !IsBinary(*stored) || std::get<SettingBytes>(*stored).empty()) return;
  std::vector<std::string> lines = SplitSettingLines(std::get<SettingBytes>(*stored));
  const auto names = [&lines](std::string_view extension) {
    return std::any_of(lines.begin(), lines.end(), [extension](const std::string& line) {
      // The kind is the text before the first '=', or the whole line when there is none. Each of
      // its letters is lowered and the extension is compared as given, so "JPG=1" names "jpg" but
      // not "JPG".
      const std::string_view kind = std::string_view(line).substr(0, line.find('='));
      return std::equal(kind.begin(), kind.end(), extension.begin(), extension.end(),
                        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
  };
  const std::size_t before = lines.size();
  for (std::string_view extension : extensions) {
    if (!names(extension)) lines.push_back(std::string(extension) + "=1");
  }
  // The table is saved only when something was appended, so an unchanged table is not rewritten.
  if (lines.size() != before) SaveMediaKinds(store, lines);
}

void SaveMediaKinds(SettingsStore& store, const std::vector<std::string>& lines) {
  const SettingBytes bytes = JoinSettingLines(lines);
  WriteSettingValue(store, kSectionStartUp, "FilterMedia", std::span<const std::uint8_t>(bytes));
}

}  // namespace orvane
