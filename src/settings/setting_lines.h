#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// Lists kept as binary values ("FilterMedia", "FolderHistory",
// "FilterHistory"): the text of the lines, each followed by CR LF, without a
// terminating zero.
SettingBytes JoinSettingLines(const std::vector<std::string>& lines);
// Splits at CR LF, a lone CR or a lone LF; a final line break ends the last
// line rather than starting an empty one.
std::vector<std::string> SplitSettingLines(std::span<const std::uint8_t> bytes);

// The history lists' size rule: lines are taken in order and taking stops
// once the text so far plus the line just taken plus 2 exceeds 2048 bytes
// (that line is kept).
std::vector<std::string> LimitHistoryLines(const std::vector<std::string>& lines);
inline constexpr std::size_t kHistoryTextLimit = 2048;

// A stored history list: a non-empty binary value gives its lines; an empty
// one or one of another kind is deleted.
std::vector<std::string> ReadHistoryLines(SettingsStore& store, std::string_view section, std::string_view name);
// Replaces a history list with `lines` after the size rule; an empty list
// leaves no value.
void WriteHistoryLines(SettingsStore& store, std::string_view section, std::string_view name,
                       const std::vector<std::string>& lines);

}  // namespace orvane
