#pragma once

#include <QMainWindow>
#include <utility>

#include "settings/desktop_info.h"
#include "settings/window_info.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMouseEvent;
class QToolButton;

namespace orvane {

class AlignLayout;
class BasePanel;
class ClickSpot;
class CustomWindowStyle;
class FolderPane;
class LayoutMenu;
class PaneSplitter;
class RunState;
class SkinnedStatusBar;
class ToolBarControl;
class TopBand;

// The browser's main window: a painted top band with the tool bar and the
// media control panel, a left border, the folder pane, the preview and the
// thumbnail panel (right of the preview in the vertical layout, below it in
// the horizontal one) and the skinned status bar. It keeps the frame and the
// pane layout; the program's run state comes from outside. The panes are
// slots the folder tree, the preview and the grid fill.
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

  // Builds the frame from the run state's skins and settings and lays the
  // window out at its stored place; the caller shows it.
  explicit MainWindow(RunState& run, QWidget* parent = nullptr);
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

  bool verticalLayout() const;

  // The panes and controls, for the parts that fill them.
  QFrame* folderPane() const;
  QFrame* previewPane() const { return previewPane_; }
  QFrame* thumbnailPane() const { return thumbnailPane_; }
  QWidget* mediaControlPanel() const;
  QFrame* searchPanel() const { return searchPanel_; }
  QLabel* searchLabel() const;
  SkinnedStatusBar* skinnedStatusBar() const { return statusBar_; }
  QToolButton* enhanceButton() const { return enhanceButton_; }
  QToolButton* scrollUpButton() const { return scrollUpButton_; }
  QToolButton* scrollDownButton() const { return scrollDownButton_; }
  LayoutMenu* layoutMenu() const { return layoutMenu_; }
  QMenu* windowMenu() const { return windowMenu_; }
  ToolBarControl& toolBar();
  CustomWindowStyle& windowStyle() { return *windowStyle_; }

 signals:
  // A tool bar or title button was released on whose command lives elsewhere.
  void toolBarCommand(int button);
  // The folder history spot at the top right was clicked.
  void folderHistoryRequested();
  // "&Refresh" of the window menu: list the shown folder anew.
  void refreshRequested();
  // The settings were read again: colours, font, thumbnail sizes.
  void appearanceReloaded();
  // A handed-over file became pending: browsing brings it into view.
  void pendingFileChanged();
  // The window closes: browsing ends (and records where it was) before the
  // settings are written.
  void closing();
  // A layout change has been applied.
  void layoutApplied();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Initialise();
  void SaveOnClose();
  void CreatePanes();
  void CreateStatusBar();
  void CreateMenus();

  void ApplyStoredPlacement();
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

  // The tool bar's buttons whose commands are the window's own.
  void RunToolBarButton(int button);
  void TogglePane(QAction* check, bool allowed);
  void PopupLayoutMenu(QPoint clientPoint);

  RunState& run_;
  DesktopInfo desktopInfo_;
  bool customWindowStyle_ = false;
  bool closed_ = false;
  CustomWindowStyle* windowStyle_ = nullptr;

  QWidget* clientArea_ = nullptr;
  AlignLayout* formLayout_ = nullptr;
  AlignLayout* baseLayout_ = nullptr;
  TopBand* topBand_ = nullptr;
  QWidget* leftBorder_ = nullptr;
  FolderPane* folderPane_ = nullptr;
  PaneSplitter* folderSplitter_ = nullptr;
  BasePanel* basePanel_ = nullptr;
  PaneSplitter* thumbnailSplitter_ = nullptr;
  QFrame* previewPane_ = nullptr;
  QFrame* thumbnailPane_ = nullptr;
  QWidget* mediaControlPanel_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QFrame* searchPanel_ = nullptr;
  ClickSpot* layoutMenuSpot_ = nullptr;
  ClickSpot* historySpot_ = nullptr;
  SkinnedStatusBar* statusBar_ = nullptr;
  QWidget* enhanceBox_ = nullptr;
  QWidget* scrollButtonBox_ = nullptr;
  QToolButton* enhanceButton_ = nullptr;
  QToolButton* scrollUpButton_ = nullptr;
  QToolButton* scrollDownButton_ = nullptr;
  LayoutMenu* layoutMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QAction* mCustomWindowStyle_ = nullptr;
};

}  // namespace orvane
