/*
 * Connects the real main window to BrowserCommands. An adapter exposes MainWindow and RunState
 * through CommandWindow. Parts holds that adapter together with the concrete chooser, scanner and
 * starter, which BrowserCommands only references. The constructor builds BrowserCommands once
 * those members exist and routes the window's tool bar, history-spot and refresh signals to it.
 */
#include "shell/commands/main_window_commands.h"

#include <QAction>
#include <QFrame>

#include "media/panel_tool_bar_control.h"
#include "shell/commands/browser_commands.h"
#include "shell/commands/command_window.h"
#include "shell/commands/open_with_dialog.h"
#include "shell/commands/sane_scanner.h"
#include "shell/start/run_state.h"
#include "shell/window/layout_menu.h"
#include "shell/window/main_window.h"

namespace orvane {
namespace {

// Holds references only, so the main window and run state must outlive it.
class MainWindowAdapter : public CommandWindow {
 public:
  MainWindowAdapter(MainWindow& window, RunState& run) : window_(window), run_(run) {}

  QWidget* widget() override { return &window_; }
  // Checks the layout menu's preview action as well as applying the layout, so the menu's check
  // matches the shown pane.
  void ShowPreviewPane() override {
    window_.layoutMenu()->showPreviewAction->setChecked(true);
    window_.ApplyLayout(MainWindow::LayoutComponent::ShowPreview);
  }
  void ZoomThumbnails(bool larger) override { window_.ZoomThumbnails(larger); }
  // Treats the tool bar's rectangle as relative to the central widget and maps its top-left into
  // window coordinates, keeping the size. Without a central widget the rectangle is returned as
  // is.
  QRect ButtonRect(int button) const override {
    const QRect rect = window_.toolBar().ButtonRect(button);
    const QWidget* client = window_.centralWidget();
    return client ? QRect(client->mapTo(&window_, rect.topLeft()), rect.size()) : rect;
  }
  QString ProgramFolder() const override { return QString::fromStdString(run_.programFolder); }
  // Converts each stored folder to a QString, keeping the history's order.
  QStringList FolderHistory() const override {
    QStringList folders;
    for (const std::string& folder : run_.folderHistory.folders()) folders << QString::fromStdString(folder);
    return folders;
  }
  void ClearFolderHistory() override { run_.folderHistory.ClearItems(); }
  QWidget* PreviewArea() override { return window_.previewPane(); }

 private:
  MainWindow& window_;
  RunState& run_;
};

}  // namespace

// commands is declared last, so it is destroyed first, before the adapter and services it holds
// references to.
struct MainWindowCommands::Parts {
  Parts(MainWindow& window, RunState& run) : adapter(window, run) {}
  MainWindowAdapter adapter;
  OpenWithDialogChooser chooser;
  SaneScanner scanner;
  DesktopProgramStarter starter;
  std::unique_ptr<BrowserCommands> commands;
};

// Parts lives on the heap, so the references handed to BrowserCommands stay valid for the object's
// whole life.
MainWindowCommands::MainWindowCommands(MainWindow& window, RunState& run, BrowserCommandTarget& target)
    : parts_(std::make_unique<Parts>(window, run)) {
  parts_->commands = std::make_unique<BrowserCommands>(
      parts_->adapter, target, BrowserCommands::Services{parts_->chooser, parts_->scanner, parts_->starter});
  BrowserCommands* commands = parts_->commands.get();
  // BrowserCommands is the receiver context of these connections, so they are dropped when it is
  // destroyed.
  connect(&window, &MainWindow::toolBarCommand, commands, &BrowserCommands::RunToolBarButton);
  connect(&window, &MainWindow::folderHistoryRequested, commands, &BrowserCommands::OnHistorySpotReleased);
  connect(&window, &MainWindow::refreshRequested, commands, &BrowserCommands::Refresh);
}

// Defined here, where Parts is a complete type, as unique_ptr's destructor requires.
MainWindowCommands::~MainWindowCommands() = default;

BrowserCommands& MainWindowCommands::commands() { return *parts_->commands; }

}  // namespace orvane
