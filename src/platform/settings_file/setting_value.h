#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orvane {

using SettingBytes = std::vector<std::uint8_t>;

// One stored value: a 32-bit integer, a string (UTF-8) or binary bytes, the
// three kinds the settings file knows.
using SettingValue = std::variant<std::int32_t, std::string, SettingBytes>;

inline bool IsInteger(const SettingValue& value) { return std::holds_alternative<std::int32_t>(value); }
inline bool IsString(const SettingValue& value) { return std::holds_alternative<std::string>(value); }
inline bool IsBinary(const SettingValue& value) { return std::holds_alternative<SettingBytes>(value); }

}  // namespace orvane
