/*
 * Builds the View menu as one QMenu whose actions and separators are tagged with a group number in
 * a dynamic property. Callers then show one group at a time through ShowOnlyGroup. It also builds
 * the sort pop-up, whose actions carry their SortMenuEntry as int data.
 */
#include "shell/commands/view_menu.h"

#include <QAction>
#include <QMenu>

#include "browser/file_list/sort_menu.h"

namespace orvane {
namespace {

const char* const kGroupProperty = "orvaneGroup";

QAction* Add(QMenu* menu, const QString& caption, int group) {
  QAction* item = menu->addAction(caption);
  item->setProperty(kGroupProperty, group);
  return item;
}

// Separators are tagged too, so ShowOnlyGroup hides them together with the items they divide.
void AddSeparator(QMenu* menu, int group) { menu->addSeparator()->setProperty(kGroupProperty, group); }

}  // namespace

ViewMenu::ViewMenu(QWidget* parent) : QObject(parent) {
  menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("Menu_View"));
  mView_Scroll = Add(menu, QStringLiteral("Auto Scroll UP"), kScrollGroup);
  mView_Scroll2 = Add(menu, QStringLiteral("Auto Scroll DOWN"), kScrollGroup);
  mView_Scroll->setCheckable(true);
  mView_Scroll2->setCheckable(true);
  AddSeparator(menu, kScrollGroup);
  mFolder_New = Add(menu, QStringLiteral("New Folder"), kFolderGroup);
  mFolder_Rename = Add(menu, QStringLiteral("Rename Folder"), kFolderGroup);
  AddSeparator(menu, kFolderGroup);
  mFolder_Delete = Add(menu, QStringLiteral("Delete Folder"), kFolderGroup);
  AddSeparator(menu, kFolderGroup);
  mFolder_Explore = Add(menu, QStringLiteral("Explore"), kFolderGroup);
  AddSeparator(menu, kFolderGroup);
  mFolder_Properties = Add(menu, QStringLiteral("Properties"), kFolderGroup);
  // This separator belongs to the help group, so it only appears above Help when help is shown.
  AddSeparator(menu, kHelpGroup);
  mHelp = Add(menu, QStringLiteral("Help"), kHelpGroup);
  AddSeparator(menu, kHelpGroup);
  mHelpAbout = Add(menu, QStringLiteral("About Orvane10..."), kHelpGroup);
}

void ViewMenu::ShowOnlyGroup(int group) {
  // Actions without the property read as group 0, which matches none of the three group constants,
  // so they are always hidden.
  for (QAction* item : menu->actions()) item->setVisible(GroupOf(item) == group);
}

int ViewMenu::GroupOf(const QAction* item) { return item->property(kGroupProperty).toInt(); }

QMenu* CreateSortMenu(QWidget* parent) {
  QMenu* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("PopMenu_Sort"));
  const auto add = [menu](const QString& caption, SortMenuEntry entry) {
    menu->addAction(caption)->setData(static_cast<int>(entry));
  };
  add(QStringLiteral("Sort by Name"), SortMenuEntry::Name);
  add(QStringLiteral("Sort by File Size"), SortMenuEntry::FileSize);
  menu->addSeparator();
  add(QStringLiteral("Sort by Date"), SortMenuEntry::Date);
  add(QStringLiteral("Sort by Type"), SortMenuEntry::Type);
  menu->addSeparator();
  add(QStringLiteral("Sort by Image Width"), SortMenuEntry::ImageWidth);
  add(QStringLiteral("Sort by Image Height"), SortMenuEntry::ImageHeight);
  menu->addSeparator();
  add(QStringLiteral("User Specified"), SortMenuEntry::UserSpecified);
  // Separators carry no data and read as 0. The isSeparator test keeps them out of the comparison
  // whatever values the entries have.
  for (QAction* item : menu->actions()) {
    const int entry = item->data().toInt();
    if (!item->isSeparator() && (entry == static_cast<int>(SortMenuEntry::ImageWidth) ||
                                 entry == static_cast<int>(SortMenuEntry::ImageHeight))) {
      item->setEnabled(false);
    }
  }
  return menu;
}

}  // namespace orvane
