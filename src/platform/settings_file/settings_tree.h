#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file/setting_value.h"

namespace orvane {

struct NamedSetting {
  std::string name;
  SettingValue value;
  friend bool operator==(const NamedSetting&, const NamedSetting&) = default;
};

// One key ("Software\Orvane1000\AppRenderer") and its values in the order
// they were first written.
struct SettingsKey {
  std::string path;
  std::vector<NamedSetting> values;
  friend bool operator==(const SettingsKey&, const SettingsKey&) = default;
};

// Keys of named values. Key paths and value names compare without regard to
// ASCII case, as registry names do; the spelling first written is kept.
class SettingsTree {
 public:
  const SettingValue* find(std::string_view key, std::string_view name) const;
  // Creates the key and the value as needed.
  void set(std::string_view key, std::string_view name, SettingValue value);
  // Creates an empty key; nothing when it exists.
  void addKey(std::string_view key);
  // False when there was no such value.
  bool remove(std::string_view key, std::string_view name);

  // Keys sorted by path (case-insensitively).
  const std::vector<SettingsKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  friend bool operator==(const SettingsTree&, const SettingsTree&) = default;

 private:
  SettingsKey* findKey(std::string_view key);
  const SettingsKey* findKey(std::string_view key) const;

  std::vector<SettingsKey> keys_;
};

// ASCII case-insensitive comparison of registry names.
bool NamesEqual(std::string_view a, std::string_view b);

}  // namespace orvane
