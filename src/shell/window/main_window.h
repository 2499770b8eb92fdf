#pragma once

#include <QImage>
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/folder_memory.h"
#include "platform/settings_file/settings_store.h"
#include "settings/app_settings.h"
#include "settings/desktop_info.h"
#include "settings/filter_history.h"
#include "settings/filter_panel_state.h"
#include "settings/folder_history.h"
#include "settings/media_kinds_setting.h"
#include "settings/window_info.h"
#include "shell/start/command_line.h"
#include "shell/start/crash_guard.h"
#include "shell/start/pending_file.h"
#include "shell/start/start_location.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMouseEvent;
class QToolButton;

namespace orvane {

class AlignLayout;
class BrowsingController;
class CustomWindowStyle;
class LayoutMenu;
class PaneSplitter;
class SkinnedStatusBar;
class ToolBarControl;

// The browser's main window: a painted top band with the tool bar and the
// media control panel, a left border, the folder pane, the preview and the
// thumbnail panel (right of the preview in the vertical layout, below it in
// the horizontal one) and the skinned status bar. It owns the loaded settings,
// the skins, the folder memory, the pending file and the histories, and hands
// them to the parts that need them. The panes are slots the folder tree,
// the preview and the grid fill.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // What a layout change starts from.
  enum class LayoutComponent {
    Form,              // the window changed size
    ShowFolder,        // a pane check changed
    ShowPreview,
    ShowThumbnails,
    HorizontalLayout,  // a layout was chosen
    VerticalLayout,
    ThumbnailPanel,    // re-align the thumbnail panel
  };

  // Runs Initialise: loads the skins and the settings and lays the window out
  // at its stored place; the caller shows it.
  MainWindow(SettingsStore& store, const StartRequest& start, DefaultMediaKindsHook defaultMediaKinds = {},
                 QWidget* parent = nullptr);
  ~MainWindow() override;

  // A path handed over by another instance: an existing regular file becomes
  // the pending file and the window comes to the front (restored when
  // minimised); anything else is ignored.
  void OpenHandedOverFile(const QString& path);

  // Re-reads the settings (after the Options dialog or a thumbnail zoom) and
  // repaints with them.
  void ReloadAppearance();
  // One zoom step of the thumbnails, then ReloadAppearance.
  void ZoomThumbnails(bool larger);

  // The layout engine. With the form: keeps the thumbnail panel inside the
  // base panel. With a pane check: shows and hides the panes by the checks.
  // With a layout: shows both panes in that layout. With the thumbnail panel:
  // gives it `alignment` (None: the chosen layout's side).
  void ApplyLayout(LayoutComponent component, PaneAlignment alignment = PaneAlignment::None);
  PaneAlignment thumbnailAlignment() const;
  // The thumbnail panel's width (right) or height (bottom).
  int thumbnailExtent() const;

  // The custom window style (the window menu's "Custom &Window Style").
  void SetCustomWindowStyle(bool on);
  bool customWindowStyle() const { return customWindowStyle_; }

  // The folder path shown in the title strip of the top band.
  void SetFolderCaption(const QString& text);
  // Puts the folder tree into the folder pane above its foot.
  void SetFolderTree(QWidget* tree);

  // Browsing: the tree, the file list, the filter panel and the preview.
  void SetBrowsingController(std::unique_ptr<BrowsingController> controller);
  BrowsingController* browsing() const { return browsing_.get(); }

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

  // The panes and controls, for the parts that fill them.
  QFrame* folderPane() const { return folderPane_; }
  QFrame* previewPane() const { return previewPane_; }
  QFrame* thumbnailPane() const { return thumbnailPane_; }
  QWidget* mediaControlPanel() const { return mediaControlPanel_; }
  QFrame* searchPanel() const { return searchPanel_; }
  QLabel* searchLabel() const { return searchLabel_; }
  SkinnedStatusBar* skinnedStatusBar() const { return statusBar_; }
  QToolButton* enhanceButton() const { return enhanceButton_; }
  QToolButton* scrollUpButton() const { return scrollUpButton_; }
  QToolButton* scrollDownButton() const { return scrollDownButton_; }
  LayoutMenu* layoutMenu() const { return layoutMenu_; }
  QMenu* windowMenu() const { return windowMenu_; }
  ToolBarControl& toolBar() { return *toolBar_; }
  CustomWindowStyle& windowStyle() { return *windowStyle_; }
  // The skin bitmaps: the top bar (800 × 258) and the media control panel (278 × 248).
  const QImage& topBarSkin() const { return skinTopBar_; }
  const QImage& panelSkin() const { return skinPanel_; }

 signals:
  // A tool bar or title button was released on whose command lives elsewhere.
  void toolBarCommand(int button);
  // The folder history spot at the top right was clicked.
  void folderHistoryRequested();
  // "&Refresh" of the window menu: list the shown folder anew.
  void refreshRequested();
  // The settings were read again: colours, font, thumbnail sizes.
  void appearanceReloaded();
  // A layout change has been applied.
  void layoutApplied();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Initialise(const StartRequest& start, const DefaultMediaKindsHook& defaultMediaKinds);
  void SaveOnClose();
  void CreatePanes();
  void CreateStatusBar();
  void CreateMenus();

  void LoadSettings(bool apply);
  void SaveSettings();
  void ApplyAppearance();
  void ApplyWindowInfo(const WindowInfo& info);
  WindowInfo TakeWindowInfo() const;

  // The layout record at start, and back into the record at close.
  void ApplyStoredLayout(const DesktopInfo& info);
  DesktopInfo TakeLayout();
  void ShowPanesByChecks();
  void AlignThumbnailPanel(PaneAlignment alignment);
  void SetThumbnailSide(PaneAlignment alignment);
  void SetVerticalFlag(bool vertical);
  void UpdateToolBarToggles();
  std::pair<int, int> ThumbnailExtentLimits() const;
  // Places every pane for the window's current size, also before it is shown.
  void LayOutNow();
  void OnPaneCheckChosen(QAction* item);
  void OnLayoutChosen(QAction* item);

  // Frame painting and the controls of the top band.
  void PaintFrame();
  void OnClientResized();
  void PaintFolderPaneFoot();
  void PaintMediaControlPanel();
  void PaintSearchLabel();
  void OnFolderPaneResized();

  // The tool bar in the top band.
  void ToolBarMouse(QMouseEvent* event);
  void ToolBarLeave();
  void RunToolBarButton(int button);
  void TogglePane(QAction* check, bool allowed);
  void PopupLayoutMenu(QPoint clientPoint);
  void RepaintTopBand(const QRegion& region);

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
  bool closed_ = false;
  int hoveredButton_ = -1;

  QImage skinTopBar_;
  QImage skinPanel_;
  std::unique_ptr<ToolBarControl> toolBar_;
  CustomWindowStyle* windowStyle_ = nullptr;

  QWidget* clientArea_ = nullptr;
  AlignLayout* formLayout_ = nullptr;
  AlignLayout* baseLayout_ = nullptr;
  QWidget* topBand_ = nullptr;
  QWidget* leftBorder_ = nullptr;
  QFrame* folderPane_ = nullptr;
  QWidget* folderTree_ = nullptr;
  PaneSplitter* folderSplitter_ = nullptr;
  QWidget* basePanel_ = nullptr;
  PaneSplitter* thumbnailSplitter_ = nullptr;
  QFrame* previewPane_ = nullptr;
  QFrame* thumbnailPane_ = nullptr;
  QWidget* mediaControlPanel_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QFrame* searchPanel_ = nullptr;
  QWidget* layoutMenuSpot_ = nullptr;
  QWidget* historySpot_ = nullptr;
  SkinnedStatusBar* statusBar_ = nullptr;
  QWidget* enhanceBox_ = nullptr;
  QWidget* scrollButtonBox_ = nullptr;
  QToolButton* enhanceButton_ = nullptr;
  QToolButton* scrollUpButton_ = nullptr;
  QToolButton* scrollDownButton_ = nullptr;
  LayoutMenu* layoutMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QAction* mCustomWindowStyle_ = nullptr;

  std::unique_ptr<BrowsingController> browsing_;
};

}  // namespace orvane
