#pragma once

#include <QFont>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_file/settings_store.h"
#include "settings/app_settings.h"
#include "settings/filter_history.h"
#include "settings/filter_panel_state.h"
#include "settings/folder_history.h"
#include "settings/folder_memory.h"
#include "settings/media_kinds_setting.h"
#include "shell/start/command_line.h"
#include "shell/start/crash_guard.h"
#include "shell/start/pending_file.h"
#include "shell/start/start_location.h"

namespace orvane {

// The skin bitmaps the window frame and its panels draw from.
struct SkinBitmaps {
  QImage topBar;  // 800 × 258
  QImage panel;   // 278 × 248, the media control panel's faces
};

// What the program knows while it runs, built once at start and handed to
// the window and the browsing side: the loaded settings, the histories, the
// per-folder memory, the pending file, the crash guard and the skins.
class RunState {
 public:
  // Loads everything from `store`; a first start writes its defaults once.
  RunState(SettingsStore& store, const StartRequest& start, const DefaultMediaKindsHook& defaultMediaKinds = {});
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // Reads the settings again (the Options dialog, a thumbnail size step);
  // the layout flag is the window's own while it runs and is kept, and the
  // renderer switch of the command line holds for the whole run.
  void ReloadSettings();

  SettingsStore& store;
  AppSettings settings;
  CrashGuard crashGuard;
  FolderMemory folderMemory;
  PendingFile pendingFile;
  FolderHistory folderHistory;
  FilterHistory filterHistory;
  FilterPanelState filterPanel;
  std::vector<std::string> mediaKindLines;
  StartLocation startLocation;
  std::string programFolder;
  SkinBitmaps skins;
  // The folder shown and its current file when browsing ended, for the
  // settings written at close.
  std::optional<std::string> lastFolder;
  std::optional<std::string> lastFile;

 private:
  bool videoSurfaceOff_ = false;
};

// The font of the program's windows; the thumbnail captions' letter height
// comes from it.
QFont ProgramFont();

}  // namespace orvane
