/*
 * Keeps setting keys in a vector sorted case-insensitively by path, each holding its named values
 * in the order first written, and finds both by ASCII-case-folded comparison. Lookups scan
 * linearly with NamesEqual. Only addKey relies on the sort: it inserts a new key at its
 * lower_bound, so keys() stays ordered. Because set goes through addKey and then findKey, it never
 * makes a duplicate key, and it overwrites a value whose name matches in any case.
 */
#include "platform/settings_file/settings_tree.h"

#include <algorithm>

namespace orvane {
namespace {

// Folds only ASCII A to Z, so bytes of other letters, including every UTF-8 sequence, compare
// exactly.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  // The lengths are compared first, so names that differ only in case match but a prefix never
  // does.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

SettingsKey* SettingsTree::findKey(std::string_view key) {
  auto it = std::find_if(keys_.begin(), keys_.end(), [&](const SettingsKey& k) { return NamesEqual(k.path, key); });
  return it == keys_.end() ? nullptr : &*it;
}

const SettingsKey* SettingsTree::findKey(std::string_view key) const {
  auto it = std::find_if(keys_.begin(), keys_.end(), [&](const SettingsKey& k) { return NamesEqual(k.path, key); });
  return it == keys_.end() ? nullptr : &*it;
}

const SettingValue* SettingsTree::find(std::string_view key, std::string_view name) const {
  const SettingsKey* k = findKey(key);
  if (!k) return nullptr;
  for (const NamedSetting& v : k->values) {
    if (NamesEqual(v.name, name)) return &v.value;
  }
  return nullptr;
}

void SettingsTree::addKey(std::string_view key) {
  if (findKey(key)) return;
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                             [](const SettingsKey& k, std::string_view path) { return NameLess(k.path, path); });
  // Example: with keys "a" and "C" present, adding "B" lands between them, because 'b' folds
  // between 'a' and 'c'.
  keys_.insert(at, SettingsKey{std::string(key), {}});
}

void SettingsTree::set(std::string_view key, std::string_view name, SettingValue value) {
  addKey(key);
  SettingsKey* k = findKey(key);
  for (NamedSetting& v : k->values) {
    if (NamesEqual(v.name, name)) {
      v.value = std::move(value);
      return;
    }
  }
  k->values.push_back(NamedSetting{std::string(name), std::move(value)});
}

bool SettingsTree::remove(std::string_view key, std::string_view name) {
  SettingsKey* k = findKey(key);
  if (!k) return false;
  auto it = std::find_if(k->values.begin(), k->values.end(), [&](const NamedSetting& v) { return NamesEqual(v.name, name); });
  if (it == k->values.end()) return false;
  k->values.erase(it);
  return true;
}

}  // namespace orvane
