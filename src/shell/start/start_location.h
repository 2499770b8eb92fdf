#pragma once

#include <string>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// Where the browser opens: the folder selected at the last close ("LastFolder",
// or the user's documents folder when there is none) and the file that was
// current there ("LastFile", empty for none).
struct StartLocation {
  std::string folder;
  std::string file;
};

StartLocation ReadStartLocation(SettingsStore& store, const std::string& documentsFolder);

}  // namespace orvane
