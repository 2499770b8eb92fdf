/*
 * Converts between line lists and the binary values that hold them, and reads and writes the
 * size-limited history lists. Reading a history deletes a value that is empty or not binary.
 * Writing deletes first, so an empty list leaves nothing stored.
 */
#include "settings/setting_lines.h"

#include "settings/settings_access.h"

namespace orvane {

SettingBytes JoinSettingLines(const std::vector<std::string>& lines) {
  SettingBytes bytes;
  for (const std::string& line : lines) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return bytes;
}

std::vector<std::string> SplitSettingLines(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun and not ended
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      // A CR directly followed by LF counts as one break: "a\r\nb" gives "a" and "b", while
      // "a\n\r" gives "a" and "" because LF then CR are two breaks.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
      open = true;
    }
  }
  // Only text after the last break makes a final line, so "a\r\n" gives just "a".
  if (open) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> LimitHistoryLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  std::size_t textLength = 0;
  for (const std::string& line : lines) {
    kept.push_back(line);
    textLength += line.size() + 2;
    if (textLength + line.size() + 2 > kHistoryTextLimit) break;
  }
  return kept;
}

std::vector<std::string> ReadHistoryLines(SettingsStore& store, std::string_view section, std::string_view name) {
  const std::optional<SettingValue> stored = ReadSettingRaw(store, section, name);
  if (!stored) return {};
  if (IsBinary(*stored) && !std::get<SettingBytes>(*stored).empty())
    return SplitSettingLines(std::get<SettingBytes>(*stored));
  DeleteSetting(store, section, name);
  return {};
}

void WriteHistoryLines(SettingsStore& store, std::string_view section, std::string_view name,
                       const std::vector<std::string>& lines) {
  // The delete matters because an empty list joins to no bytes and the write below then stores
  // nothing, so the old value would otherwise remain.
  DeleteSetting(store, section, name);
  const SettingBytes bytes = JoinSettingLines(LimitHistoryLines(lines));
  WriteSettingValue(store, section, name, std::span<const std::uint8_t>(bytes));
}

}  // namespace orvane
