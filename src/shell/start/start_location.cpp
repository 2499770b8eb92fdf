/*
 * Reads the saved start folder and file inside one settings batch, and falls back to the given
 * documents folder when no folder was stored.
 */
#include "shell/start/start_location.h"

#include "settings/settings_access.h"

namespace orvane {

StartLocation ReadStartLocation(SettingsStore& store, const std::string& documentsFolder) {
  SettingsStore::Batch batch(store);
  StartLocation location;
  location.folder = ReadSettingString(store, kSectionStartUp, "LastFolder", "");
  if (location.folder.empty()) location.folder = documentsFolder;
  location.file = ReadSettingString(store, kSectionStartUp, "LastFile", "");
  return location;
}

}  // namespace orvane
