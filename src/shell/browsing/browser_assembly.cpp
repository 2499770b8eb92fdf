/*
 * Builds the browsing side of the main window and wires its parts together: a grid host, the
 * thumbnail grid, the command adapter and commands, the options launcher, picture editing and
 * playback. The host forwards grid callbacks to the browsing controller. It gets its commands and
 * playback pointers only after those exist, so the order matters: host before grid, grid before
 * adapter, editing before playback. Signals from the controller, grid, viewer menu, scroll bar and
 * folder tree are routed to the commands or to the options launcher.
 */
#include "shell/browsing/browser_assembly.h"

#include <QAction>
#include <QScrollBar>

#include "browser/grid/thumbnail_grid_panel.h"
#include "media/main_window_playback.h"
#include "navigation/folder_tree.h"
#include "options/options_dialog.h"
#include "shell/browsing/browser_command_adapter.h"
#include "shell/browsing/browser_playback.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/browsing/picture_editing_assembly.h"
#include "shell/browsing/grid_appearance_from_settings.h"
#include "shell/browsing/options_launcher.h"
#include "shell/commands/browser_commands.h"
#include "shell/commands/main_window_commands.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/viewer_menu.h"

namespace orvane {

// The grid talks to the controller, except for the per-file menu, which the
// commands own.
class BrowserAssembly::GridHost : public ThumbnailGridHost {
 public:
  // Commands and playback start null. Until they are set, the menu and media calls do nothing and
  // CellVideoIndex reports -1.
  GridHost(MainWindow& window, BrowsingController& browsing) : window_(window), browsing_(browsing) {}
  void setCommands(BrowserCommands* commands) { commands_ = commands; }

  void ShowCurrentItem(int index) override { browsing_.ShowCurrentItem(index); }
  void PopupFileMenu(const QPoint& globalPos) override {
    if (commands_) commands_->PopupThumbnailMenu(browsing_.CurrentIndex(), globalPos);
  }
  void SelectionChanged() override { browsing_.SelectionChanged(); }
  // The preview pane counts as hidden whenever the window's preview widget is not visible.
  bool PreviewPaneHidden() const override { return !window_.previewPane()->isVisible(); }
  void setPlayback(MainWindowPlayback* playback) { playback_ = playback; }
  void ResumeMedia() override {
    if (playback_) playback_->ResumeMedia();
  }
  void StopMedia() override {
    if (playback_) playback_->StopMedia();
  }
  int CellVideoIndex() const override { return playback_ ? playback_->CellVideoIndex() : -1; }

 private:
  MainWindow& window_;
  BrowsingController& browsing_;
  BrowserCommands* commands_ = nullptr;
  MainWindowPlayback* playback_ = nullptr;
};

BrowserAssembly::BrowserAssembly(MainWindow& window, RunState& run, BrowsingController& browsing)
    : window_(window), run_(run), browsing_(browsing) {
  host_ = std::make_unique<GridHost>(window, browsing);
  grid_ = std::make_unique<ThumbnailGridPanel>(browsing.sequence(), *host_,
                                               GridAppearanceFromSettings(run.settings, *window.thumbnailPane()),
                                               window.thumbnailPane());
  grid_->setObjectName(QStringLiteral("ThumbnailGrid"));
  grid_->AttachScrollButtons(window.scrollUpButton(), window.scrollDownButton());
  // The appearance is recomputed from the current settings each time the window reloads them.
  // Because the grid is the context object, the connection is dropped when the grid is destroyed.
  QObject::connect(&window, &MainWindow::appearanceReloaded, grid_.get(), [this] {
    grid_->setAppearance(GridAppearanceFromSettings(run_.settings, *window_.thumbnailPane()));
  });

  target_ = std::make_unique<BrowserCommandAdapter>(window, browsing, *grid_);
  commands_ = std::make_unique<MainWindowCommands>(window, run, *target_);
  BrowserCommands& commands = commands_->commands();
  // The host sees the commands only from this point on, so a per-file menu request made earlier is
  // ignored.
  host_->setCommands(&commands);
  QObject::connect(&browsing, &BrowsingController::sortDefaultChanged, &commands, &BrowserCommands::ShowSortDefault);
  QObject::connect(&browsing, &BrowsingController::taggedOnlyChanged, &commands,
                   &BrowserCommands::ShowTaggedOnlyChecked);
  QObject::connect(&browsing, &BrowsingController::deleteFilesRequested, &commands, &BrowserCommands::DeleteFiles);
  QObject::connect(grid_.get(), &ThumbnailGridPanel::autoScrollChanged, &commands, &BrowserCommands::ShowAutoScroll);

  options_ = std::make_unique<OptionsLauncher>(window, run, browsing);
  OptionsLauncher* options = options_.get();
  // A request for the last page opens the Options dialog on its last page; any other request opens
  // it on the thumbnails page.
  QObject::connect(&commands, &BrowserCommands::optionsRequested, options, [options](bool lastPage) {
    if (lastPage) {
      options->OpenOptionsOnLastPage();
    } else {
      options->OpenOptions(OptionsDialog::kThumbnailsPage);
    }
  });
  // The viewer's own context menu opens Options on the preview page.
  QObject::connect(browsing.viewer().contextMenu().mPrev_Options, &QAction::triggered, options,
                   [options] { options->OpenOptions(OptionsDialog::kPreviewPage); });
  editing_ = std::make_unique<PictureEditingAssembly>(window, browsing, commands);

  QScrollBar* scrollBar = grid_->scrollBar();
  // The custom policy makes the scroll bar emit customContextMenuRequested instead of showing its
  // built-in menu. The local position is then mapped to screen coordinates for the commands' menu.
  scrollBar->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(scrollBar, &QWidget::customContextMenuRequested, &commands,
                   [scrollBar, &commands](const QPoint& pos) { commands.PopupScrollBarMenu(scrollBar->mapToGlobal(pos)); });
  // The tree item is ignored, so the folder menu depends only on the screen position.
  QObject::connect(&browsing.folderTree(), &FolderTree::ContextPopup, &commands,
                   [&commands](QTreeWidgetItem*, const QPoint& globalPos) { commands.PopupFolderMenu(globalPos); });

  playback_ = std::make_unique<BrowserPlayback>(window, run, browsing, *grid_);
  // Playback is built after editing so that it can be handed the picture editor.
  playback_->SetPictureEditor(&editing_->editor());
  host_->setPlayback(&playback_->playback());
}

BrowserAssembly::~BrowserAssembly() {
  // The host's pointers are cleared, with editing released in between, so any later grid callback
  // finds nothing to call.
  host_->setPlayback(nullptr);
  editing_.reset();
  host_->setCommands(nullptr);
}

BrowserCommands& BrowserAssembly::commands() { return commands_->commands(); }

}  // namespace orvane
