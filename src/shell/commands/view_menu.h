#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace orvane {

// `Menu_View`: automatic scrolling (group 10), folder commands (group 20)
// and help (group 40). Each place that opens it shows one group.
class ViewMenu : public QObject {
  Q_OBJECT
 public:
  static constexpr int kScrollGroup = 10;
  static constexpr int kFolderGroup = 20;
  static constexpr int kHelpGroup = 40;

  explicit ViewMenu(QWidget* parent);

  QMenu* menu = nullptr;
  QAction* mView_Scroll = nullptr;
  QAction* mView_Scroll2 = nullptr;
  QAction* mFolder_New = nullptr;
  QAction* mFolder_Rename = nullptr;
  QAction* mFolder_Delete = nullptr;
  QAction* mFolder_Explore = nullptr;
  QAction* mFolder_Properties = nullptr;
  QAction* mHelp = nullptr;
  QAction* mHelpAbout = nullptr;

  // Shows the items and separators of one group only.
  void ShowOnlyGroup(int group);
  static int GroupOf(const QAction* item);
};

// `PopMenu_Sort`. "Sort by Image Width" and "Sort by Image Height" have no
// sort behind them and stay disabled.
QMenu* CreateSortMenu(QWidget* parent);

}  // namespace orvane
