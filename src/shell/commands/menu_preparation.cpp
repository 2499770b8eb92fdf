/*
 * Prepares the one file menu for each place that opens it by switching the visibility and enabling
 * of its actions. Each preparation starts from a group switch that touches every action, so it
 * does not depend on earlier calls. The exception is the set of items hidden for a thumbnail
 * click, which RestoreAfterThumbnailMenu shows again.
 */
#include "shell/commands/menu_preparation.h"

#include <QAction>
#include <QMenu>

#include "shell/commands/file_menu.h"

namespace orvane {
namespace {

void ShowGroup(FileMenu& menu, int group, bool inGroup) {
  for (QAction* item : menu.menu->actions()) {
    // An item is visible when its membership in the group equals inGroup, so true shows only the
    // file group and false shows everything else.
    item->setVisible((FileMenu::GroupOf(item) == group) == inGroup);
  }
}

// An item is enabled only when the caller's rule and the menu's own availability both allow it.
void SetEnabled(FileMenu& menu, QAction* item, bool rule) { item->setEnabled(rule && menu.IsAvailable(item)); }

}  // namespace

void PrepareFileCommands(FileMenu& menu, bool previewHidden) {
  ShowGroup(menu, FileMenu::kFileGroup, true);
  // File undo belongs to the file group but stays hidden unless the menu reports an undo.
  menu.mFile_UndoFiles->setVisible(menu.HasFileUndo());
  Menu_FilePopup(menu, previewHidden);
}

void PrepareEditCommands(FileMenu& menu, const EditMenuState& state) {
  ShowGroup(menu, FileMenu::kFileGroup, false);
  SetEnabled(menu, menu.mFile_Copy, state.pictureShown && state.previewVisible);
  SetEnabled(menu, menu.mFile_Crop, state.enhancePanelVisible && state.selectionFrameVisible);
  SetEnabled(menu, menu.mFile_Undo, state.hasSelectionObject || state.hasWorkingCopy);
  SetEnabled(menu, menu.mFile_Clear, state.hasSelectionObject);
  SetEnabled(menu, menu.mFile_Paste, state.clipboardHasBitmap && state.previewVisible);
}

void PrepareThumbnailMenu(FileMenu& menu, bool clickedTagged, bool previewHidden) {
  menu.mFile_TagImage->setText(clickedTagged ? QStringLiteral("Untag Image\tCtrl+T")
                                             : QStringLiteral("Tag Image\tCtrl+T"));
  PrepareFileCommands(menu, previewHidden);
  menu.mFile_Save->setVisible(false);
  menu.scanAction_->setVisible(false);
  menu.exitAction_->setVisible(false);
}

void RestoreAfterThumbnailMenu(FileMenu& menu) {
  for (QAction* item : {menu.mFile_Save, menu.scanAction_, menu.exitAction_, menu.mFile_OpenEdit, menu.slideShowAction_}) {
    item->setVisible(true);
  }
}

void Menu_FilePopup(FileMenu& menu, bool previewHidden) { menu.mFile_Preview->setVisible(previewHidden); }

}  // namespace orvane
