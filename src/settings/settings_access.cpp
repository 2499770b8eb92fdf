/*
 * Maps a section to its key under the program's key and wraps the settings store with typed reads
 * and writes. Integer and string reads repair a missing or mistyped value by writing the default
 * back, so a later read finds it. The write overloads pick the stored kind from the argument type
 * and skip empty texts and byte lists. Raw reads and deletes serve the binary records and lists.
 */
#include "settings/settings_access.h"

#include <bit>

namespace orvane {
namespace {

// A stored integer equal to this mark is treated as absent, so it is replaced by the default and
// rewritten.
constexpr std::int32_t kNotReadMark = -1001;

}  // namespace

std::string SettingsKeyOf(std::string_view section) {
  std::string key = "Software\\Orvane1000\\";
  key += section;
  return key;
}

std::int32_t ReadSettingInteger(SettingsStore& store, std::string_view section, std::string_view name,
                                std::int32_t defaultValue) {
  const std::optional<SettingValue> stored = store.get(SettingsKeyOf(section), name);
  // Only a stored integer other than the mark is returned; anything else falls through to writing
  // the default.
  if (stored && IsInteger(*stored) && std::get<std::int32_t>(*stored) != kNotReadMark)
    return std::get<std::int32_t>(*stored);
  WriteSettingInteger(store, section, name, defaultValue);
  return defaultValue;
}

std::string ReadSettingString(SettingsStore& store, std::string_view section, std::string_view name,
                              std::string_view defaultValue) {
  const std::optional<SettingValue> stored = store.get(SettingsKeyOf(section), name);
  if (stored && IsString(*stored)) {
    const auto& text = std::get<std::string>(*stored);
    // An empty stored string gives the default without being rewritten, unlike a missing or
    // non-string value, which is overwritten below.
    return text.empty() ? std::string(defaultValue) : text;
  }
  store.set(SettingsKeyOf(section), name, std::string(defaultValue));
  return std::string(defaultValue);
}

void WriteSettingInteger(SettingsStore& store, std::string_view section, std::string_view name, std::int32_t value) {
  store.set(SettingsKeyOf(section), name, value);
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, std::int32_t value) {
  WriteSettingInteger(store, section, name, value);
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, bool value) {
  WriteSettingInteger(store, section, name, value ? 1 : 0);
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, double value) {
  // The real's bits are stored low byte first, so 1.0 becomes the bytes 00 00 00 00 00 00 F0 3F.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  SettingBytes bytes(8);
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  store.set(SettingsKeyOf(section), name, std::move(bytes));
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, std::string_view value) {
  // An empty text writes nothing and leaves any existing value in place.
  if (value.empty()) return;
  store.set(SettingsKeyOf(section), name, std::string(value));
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name, const char* value) {
  // A null pointer is treated as an empty text and so writes nothing.
  WriteSettingValue(store, section, name, std::string_view(value ? value : ""));
}

void WriteSettingValue(SettingsStore& store, std::string_view section, std::string_view name,
                       std::span<const std::uint8_t> value) {
  if (value.empty()) return;
  store.set(SettingsKeyOf(section), name, SettingBytes(value.begin(), value.end()));
}

std::optional<SettingValue> ReadSettingRaw(SettingsStore& store, std::string_view section, std::string_view name) {
  return store.get(SettingsKeyOf(section), name);
}

void DeleteSetting(SettingsStore& store, std::string_view section, std::string_view name) {
  store.remove(SettingsKeyOf(section), name);
}

}  // namespace orvane
