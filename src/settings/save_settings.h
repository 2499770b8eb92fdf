#pragma once

#include <optional>
#include <string>

#include "platform/settings_file/settings_store.h"
#include "settings/desktop_info.h"
#include "settings/filter_history.h"
#include "settings/filter_panel_state.h"
#include "settings/folder_history.h"
#include "settings/thumb_geometry.h"
#include "settings/window_info.h"

namespace orvane {

// Everything the main window hands over when it closes.
struct SettingsSnapshot {
  ThumbGeometry geometry;
  bool customWindowStyle = false;  // "BE_OS"
  WindowInfo window;
  DesktopInfo desktop;
  bool verticalLayout = false;
  FolderHistory folderHistory;
  FilterHistory filterHistory;
  std::optional<std::string> lastFolder;  // the selected folder, if any
  std::optional<std::string> lastFile;    // the current file there, if any
  FilterPanelState filters;
  bool videoMixingRenderer = true;  // "MediaMode"
};

// Writes the snapshot in one rewrite of the settings file.
void SaveSettings(SettingsStore& store, const SettingsSnapshot& snapshot);

}  // namespace orvane
