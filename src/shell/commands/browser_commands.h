#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "browser/file_list/sort_menu.h"
#include "shell/commands/command_services.h"
#include "shell/commands/file_menu.h"
#include "shell/commands/key_commands.h"
#include "shell/commands/type_ahead.h"
#include "shell/commands/view_menu.h"

class QMenu;

namespace orvane {

class BrowserCommandTarget;
class CommandWindow;

// The browser's command layer: builds `Menu_File`, `Menu_View`,
// `PopMenu_Sort` and the folder history popup, runs the tool bar's and the
// title buttons' commands and reads every key of the application that
// reaches the main window before its controls do.
class EditCommandTarget;

class BrowserCommands : public QObject {
  Q_OBJECT
 public:
  struct Services {
    OpenWithChooser& chooser;
    ScannerService& scanner;
    ProgramStarter& starter;
  };

  BrowserCommands(CommandWindow& window, BrowserCommandTarget& target, Services services,
                  const AvailableCommands& available = {});
  ~BrowserCommands() override;

  FileMenu& fileMenu() { return *fileMenu_; }
  ViewMenu& viewMenu() { return *viewMenu_; }
  QMenu* sortMenu() const { return sortMenu_; }
  QMenu* historyMenu() const { return historyMenu_; }

  // The "&Delete Files" command, also for the fullscreen viewer's menu.
  void DeleteFiles();
  // A tool bar or title button was released on.
  void RunToolBarButton(int button);
  // The hot spot at the top right: the folder history.
  void OnHistorySpotReleased();
  // A right click on a thumbnail (index of the clicked file) and on the
  // grid's scroll bar and the folder tree.
  void PopupThumbnailMenu(int clicked, const QPoint& globalPos);
  void PopupScrollBarMenu(const QPoint& globalPos);
  void PopupFolderMenu(const QPoint& globalPos);
  // The taskbar menu's "&Refresh", as F5.
  void Refresh();

  // The menus show the browser's state as it changes: the sort menu's
  // default (bold) entry, the check of "List Tagged Image" and the checks of
  // the auto-scroll entries (none while automatic scrolling is off).
  void ShowSortDefault(std::optional<SortMenuEntry> entry);
  void ShowTaggedOnlyChecked(bool checked);
  void ShowAutoScroll(bool active, bool down);

  // The history popup's width rule.
  static int HistoryItemWidth(int captionWidth, int screenWidth);

  // Key and wheel handling; the event filter calls these.
  bool HandleKeyDown(int key, Qt::KeyboardModifiers modifiers);
  bool HandleShortCut(int key, Qt::KeyboardModifiers modifiers);
  bool HandleKeyUp(int key);
  bool HandleWheel(int notches, bool rightButtonHeld);

  void OpenWithClick();
  void OpenWithLearned(const LearnedProgram& program);
  void ScanClick();
  void OnHelp();
  void OnAbout();

  // The picture editing arrives: its menu items, keys and tool-bar button
  // work from now on. Null takes them away again.
  void SetEditTarget(EditCommandTarget* target);
 signals:
  // F4 (the first page) or the Options title button (the page shown last).
  void optionsRequested(bool lastPage);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState CurrentKeyState() const;
  bool Run(const KeyDecision& decision);
  void OnFileCommand(QAction* item);
  // The edit items, when the editing has arrived; false for other items.
  bool RunEditCommand(QAction* item);
  void OnViewCommand(QAction* item);
  void ToggleAutoScroll(bool up);
  void EscapeWork();
  void MoveCurrent(int delta);
  void TagImageClick();
  void PopupAtTitleButton(QMenu* menu, int button);
  void RebuildHistoryMenu();
  bool OwnsWidget(QObject* object) const;

  CommandWindow& window_;
  BrowserCommandTarget& target_;
  EditCommandTarget* editTarget_ = nullptr;
  Services services_;
  AvailableCommands available_;
  FileMenu* fileMenu_ = nullptr;
  ViewMenu* viewMenu_ = nullptr;
  QMenu* sortMenu_ = nullptr;
  QMenu* historyMenu_ = nullptr;
  TypeAhead typeAhead_;
  bool rangeFlag_ = false;
  std::optional<QString> scanSource_;
  int historyWidth_ = 0;
  int wheelDelta_ = 0;
};

}  // namespace orvane
