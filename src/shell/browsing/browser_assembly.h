#pragma once

#include <memory>

namespace orvane {

class BrowserCommandAdapter;
class BrowserCommands;
class MainWindowCommands;
class MainWindow;
class ThumbnailGridPanel;

// Completes the browser in the main window once its browsing controller is
// set: the thumbnail grid in the thumbnail pane, the window's scroll buttons
// on it, and the menus, keys and tool bar on the controller, the grid and the
// preview. It must go before the window's controller does.
class BrowserAssembly {
 public:
  explicit BrowserAssembly(MainWindow& window);
  ~BrowserAssembly();
  BrowserAssembly(const BrowserAssembly&) = delete;
  BrowserAssembly& operator=(const BrowserAssembly&) = delete;

  ThumbnailGridPanel& grid() { return *grid_; }
  BrowserCommands& commands();

 private:
  class GridHost;

  MainWindow& window_;
  std::unique_ptr<GridHost> host_;
  ThumbnailGridPanel* grid_ = nullptr;
  std::unique_ptr<BrowserCommandAdapter> target_;
  MainWindowCommands* commands_ = nullptr;
};

}  // namespace orvane
