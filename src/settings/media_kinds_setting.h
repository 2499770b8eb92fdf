#pragma once

#include <functional>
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

// Writes "FilterMedia" from the current table (the Options dialog).
void SaveMediaKinds(SettingsStore& store, const std::vector<std::string>& lines);

}  // namespace orvane
