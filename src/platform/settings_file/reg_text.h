#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "platform/settings_file/settings_tree.h"

namespace orvane {

enum class RegTextError {
  MissingHeader,         // the first line is not a registry export header
  BadKeyLine,            // a "[" line without its "]", or a key deletion
  ValueOutsideKey,       // a value before the first key
  BadValueName,          // not a quoted name followed by "="
  BadValueData,          // a string, dword or hex value that does not read
  UnsupportedValueType,  // hex(n), deletions, default values
};

std::string_view RegTextErrorText(RegTextError error);

// Reads a registry export text (header "Windows Registry Editor Version 5.00"
// or "REGEDIT4"; `[key]` lines; `"Name"="text"`, `"Name"=dword:0000002a` (eight digits),
// `"Name"=hex:01,02` with `\` continuation lines; `;` comments). Strings and
// names escape `\\`, `\"`, and line breaks as `\n` / `\r`. Anything else makes
// the whole text unreadable: a half-written or foreign file is not half-used.
Result<SettingsTree, RegTextError> ParseRegText(std::string_view text);

// Writes the tree in the same syntax, hex values wrapped as the registry
// editor wraps them.
std::string FormatRegText(const SettingsTree& tree);

}  // namespace orvane
