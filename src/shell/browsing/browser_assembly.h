#pragma once

#include <memory>

namespace orvane {

class BrowserCommandAdapter;
class BrowserCommands;
class BrowserPlayback;
class BrowsingController;
class RunState;
class MainWindowCommands;
class MainWindow;
class OptionsLauncher;
class PictureEditingAssembly;
class ThumbnailGridPanel;

// Completes the browser in the main window around its browsing controller:
// the thumbnail grid in the thumbnail pane, the window's scroll buttons on
// it, and the menus, keys and tool bar on the controller, the grid and the
// preview. It must go before the controller does.
class BrowserAssembly {
 public:
  BrowserAssembly(MainWindow& window, RunState& run, BrowsingController& browsing);
  ~BrowserAssembly();
  BrowserAssembly(const BrowserAssembly&) = delete;
  BrowserAssembly& operator=(const BrowserAssembly&) = delete;

  ThumbnailGridPanel& grid() { return *grid_; }
  BrowserCommands& commands();
  OptionsLauncher& options() { return *options_; }
  BrowserPlayback& playback() { return *playback_; }
  PictureEditingAssembly& editing() { return *editing_; }

 private:
  class GridHost;

  MainWindow& window_;
  RunState& run_;
  BrowsingController& browsing_;
  // Declared in the order they need each other, so they go in reverse: the
  // grid sits in the window's thumbnail pane but lives only as long as this.
  std::unique_ptr<GridHost> host_;
  std::unique_ptr<ThumbnailGridPanel> grid_;
  std::unique_ptr<BrowserCommandAdapter> target_;
  std::unique_ptr<MainWindowCommands> commands_;
  std::unique_ptr<OptionsLauncher> options_;
  std::unique_ptr<BrowserPlayback> playback_;
  std::unique_ptr<PictureEditingAssembly> editing_;
};

}  // namespace orvane
