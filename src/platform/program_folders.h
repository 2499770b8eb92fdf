#pragma once

#include <string>

namespace orvane {

// The settings file: "$ORVANE_CONFIG_HOME/settings.reg" when that variable is
// set (tests), else "$XDG_CONFIG_HOME/Orvane1000/settings.reg".
std::string SettingsFilePath();

// "$XDG_CACHE_HOME/Orvane1000/Cache/", the default thumbnail cache folder.
std::string DefaultCacheFolder();

// The user's documents folder (XDG user directories).
std::string DocumentsFolder();

// The folder of the running program, with a trailing '/'; the player is
// found there.
std::string ProgramFolder();

}  // namespace orvane
