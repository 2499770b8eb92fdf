// The folder picker as the main window opens it: its skin strip, and a
// folder made in it listed in the main tree as well.

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "browser_window_fixture.h"
#include "navigation/folder_picker.h"
#include "navigation/folder_tree.h"
#include "shell/browsing/navigation_backends.h"
#include "skins/load_skin_picture.h"

namespace orvane {
namespace {

class BrowserWindowPickerTest : public testing::BrowserWindowTest {
 protected:
  // The program's own dialogs.
  void ChoosePrompts(NavigationBackends& backends) override { UseDialogPrompts(backends); }

  static bool TreeLists(QTreeWidgetItem* node, const QString& name) {
    for (int i = 0; node && i < node->childCount(); ++i)
      if (node->child(i)->text(0) == name) return true;
    return false;
  }
};

TEST_F(BrowserWindowPickerTest, CopyToShowsTheSkinStripAndListsANewFolderInTheMainTree) {
  const QImage skin = MakeSkinBitmap(kSkinDialogStrip, QSize(FolderPickerDialog::kStripWidth, 600), Qt::magenta);
  QImage seen;
  bool made = false;
  ClickCell(0);
  WhenShown<FolderPickerDialog>([&](FolderPickerDialog& picker) {
    seen = picker.grab().toImage();
    // The picker opens on the shown folder: "New Folder..." makes the folder there.
    WhenShown<QInputDialog>([](QInputDialog& ask) {
      ask.setTextValue(QStringLiteral("made"));
      ask.accept();
    });
    QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("newFolderButton")), Qt::LeftButton);
    made = std::filesystem::is_directory(photos + "/made");
    QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  });
  Key(Qt::Key_C, Qt::ControlModifier);  // "Copy To..."

  ASSERT_TRUE(made) << "the picker made no folder";
  ASSERT_FALSE(seen.isNull()) << "no picker came up";
  // The strip stands along the left edge, its bottom at the dialog's bottom.
  const int offset = skin.height() - seen.height();
  ASSERT_GE(offset, 0);
  for (int y : {0, seen.height() / 2, seen.height() - 1})
    for (int x : {0, FolderPickerDialog::kStripWidth / 2, FolderPickerDialog::kStripWidth - 1})
      EXPECT_EQ(seen.pixel(x, y), skin.pixel(x, y + offset)) << "at " << x << ',' << y;

  const QList<QTreeWidgetItem*> shown = folderTreeView()->selectedItems();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(TreeLists(shown.front(), QStringLiteral("made"))) << "the main tree does not list the new folder";
}

}  // namespace
}  // namespace orvane
