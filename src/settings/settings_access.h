#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// The sections of the program's key.
inline constexpr std::string_view kSectionAppRenderer = "AppRenderer";
inline constexpr std::string_view kSectionAppLayout = "AppLayout";
inline constexpr std::string_view kSectionStartUp = "StartUp";
inline constexpr std::string_view kSectionMultimedia = "Multimedia";

// "Software\Orvane1000\<section>", the key a section lives under.
std::string SettingsKeyOf(std::string_view section);

// A stored integer; a missing value, one of another kind, or the mark -1001
// (a value that was never read) is replaced by `defaultValue`, which is
// written and returned.
std::int32_t ReadSettingInteger(SettingsStore& store, std::string_view section, std::string_view name,
                                std::int32_t defaultValue);

// A stored string; a missing value or one of another kind is replaced by
// `defaultValue`, written and returned. An empty stored string also gives
// `defaultValue` but stays as it is.
std::string ReadSettingString(SettingsStore& store, std::string_view section, std::string_view name,
                              std::string_view defaultValue);

void WriteSettingInteger(SettingsStore& store, std::string_view section, std::string_view name, std::int32_t value);

// Writes by the kind of the value: integers and booleans (0/1) as integers,
// reals as 8 binary bytes (the registry's form of a real), texts as strings,
// bytes as binary. An empty text or byte list writes nothing.
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, std::int32_t value);
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, bool value);
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, double value);
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, std::string_view value);
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, const char* value);
void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name,
                       std::span<const std::uint8_t> value);

// A value as stored, of any kind (for the binary records and lists).
std::optional<SettingValue> ReadSettingRaw(SettingsStore& store, std::string_view section, std::string_view name);
void DeleteSetting(SettingsStore& store, std::string_view section, std::string_view name);

}  // namespace orvane
