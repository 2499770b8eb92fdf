#pragma once

#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "browser/folder_memory.h"
#include "platform/settings_file/settings_store.h"
#include "shell/settings/app_settings.h"
#include "shell/settings/desktop_info.h"
#include "shell/settings/filter_history.h"
#include "shell/settings/filter_panel_state.h"
#include "shell/settings/folder_history.h"
#include "shell/settings/media_kinds_setting.h"
#include "shell/settings/window_info.h"
#include "shell/start/command_line.h"
#include "shell/start/crash_guard.h"
#include "shell/start/pending_file.h"
#include "shell/start/start_location.h"

class QFrame;
class QSplitter;
class QStatusBar;

namespace orvane {

// The browser's main window: the folder pane on the left, the preview and the
// thumbnail panel (right of the preview in the vertical layout, below it in
// the horizontal one), the status bar. It owns the loaded settings, the
// folder memory, the pending file and the histories, and hands them to the
// parts that need them.
class TAPPWindowMain : public QMainWindow {
  Q_OBJECT
 public:
  // Runs FormCreate: loads the settings and lays the window out at its stored
  // place; the caller shows it.
  TAPPWindowMain(SettingsStore& store, const StartRequest& start, DefaultMediaKindsHook defaultMediaKinds = {},
                 QWidget* parent = nullptr);
  ~TAPPWindowMain() override;

  // A path handed over by another instance: an existing regular file becomes
  // the pending file and the window comes to the front (restored when
  // minimised); anything else is ignored.
  void OpenHandedOverFile(const QString& path);

  // Re-reads the settings (after the Options dialog or a thumbnail zoom) and
  // repaints with them.
  void ReloadAppearance();
  // One zoom step of the thumbnails, then ReloadAppearance.
  void ZoomThumbnails(bool larger);

  const AppSettings& settings() const { return settings_; }
  SettingsStore& settingsStore() { return store_; }
  PendingFile& pendingFile() { return PendingFile_; }
  FolderMemory& folderMemory() { return FolderMemory_; }
  CrashGuard& crashGuard() { return crashGuard_; }
  FolderHistory& folderHistory() { return folderHistory_; }
  FilterHistory& filterHistory() { return filterHistory_; }
  FilterPanelState& filterPanel() { return filterPanel_; }
  const std::vector<std::string>& mediaKindLines() const { return mediaKindLines_; }
  const StartLocation& startLocation() const { return startLocation_; }
  const std::string& programFolder() const { return programFolder_; }
  bool verticalLayout() const { return settings_.VerticalLayout; }
  bool customWindowStyle() const { return customWindowStyle_; }

  // The panes, for the parts that fill them.
  QFrame* folderPane() const { return NAV; }
  QFrame* previewPane() const { return DS_WinVideo; }
  QFrame* thumbnailPane() const { return Pan_Thumbs; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate(const StartRequest& start, const DefaultMediaKindsHook& defaultMediaKinds);
  void FormClose();
  void Panel_BaseResize();
  void CreatePanes();

  void LoadSettings(bool apply);
  void SaveSettings();
  void ApplyAppearance();
  void ApplyWindowInfo(const WindowInfo& info);
  WindowInfo TakeWindowInfo() const;

  // The layout record at start, and back into the record at close.
  void ApplyStoredLayout(const DesktopInfo& info);
  DesktopInfo TakeLayout();
  void ApplyThumbnailExtent();
  std::optional<int> CurrentThumbnailExtent() const;

  // Brings the pending file into view: the folder tree selects its folder
  // (rescanning it unless it is the one shown) and the grid makes the file
  // current. Those parts hook in here.
  void SelectPendingFile();

  SettingsStore& store_;
  AppSettings settings_;
  CrashGuard crashGuard_;
  FolderMemory FolderMemory_;
  PendingFile PendingFile_;
  FolderHistory folderHistory_;
  FilterHistory filterHistory_;
  FilterPanelState filterPanel_;
  DesktopInfo desktopInfo_;
  std::vector<std::string> mediaKindLines_;
  StartLocation startLocation_;
  std::string programFolder_;
  bool customWindowStyle_ = false;
  int thumbnailExtent_ = 0;  // wanted width (vertical) or height (horizontal) of the thumbnail panel
  bool closed_ = false;

  QSplitter* Splitter1 = nullptr;
  QFrame* NAV = nullptr;
  QWidget* Panel_Base = nullptr;
  QSplitter* Splitter2 = nullptr;
  QFrame* DS_WinVideo = nullptr;
  QFrame* Pan_Thumbs = nullptr;
  QStatusBar* StatusBar1 = nullptr;
};

}  // namespace orvane
