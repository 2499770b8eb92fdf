#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// The lines of the default table of media kinds; the file list model, which
// owns that table, supplies it.
using DefaultMediaKindsHook = std::function<std::vector<std::string>()>;

// "FilterMedia" under "StartUp", read at start: the stored lines; a missing or
// empty value is written with the default table, one of another kind is
// deleted first.
std::vector<std::string> ReadMediaKindLines(SettingsStore& store, const DefaultMediaKindsHook& defaultTable);

// Appends `extensions` the stored "FilterMedia" table lacks, listed, and
// writes it back; nothing when no table is stored yet (the default table
// comes then) or it already names them all, listed or not.
void AddMissingMediaKinds(SettingsStore& store, std::span<const std::string_view> extensions);

// Writes "FilterMedia" from the current table (the Options dialog).
void SaveMediaKinds(SettingsStore& store, const std::vector<std::string>& lines);

}  // namespace orvane
