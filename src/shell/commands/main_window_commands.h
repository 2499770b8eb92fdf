#pragma once

#include <QObject>
#include <memory>

namespace orvane {

class BrowserCommandTarget;
class BrowserCommands;
class MainWindow;

// Installs the command layer on the main window in one call: builds the
// menus, reads the keys of the window, and takes the tool bar's commands,
// the folder history spot and "&Refresh". It lives as long as the window.
class MainWindowCommands : public QObject {
  Q_OBJECT
 public:
  MainWindowCommands(MainWindow& window, BrowserCommandTarget& target);
  ~MainWindowCommands() override;

  BrowserCommands& commands();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace orvane
