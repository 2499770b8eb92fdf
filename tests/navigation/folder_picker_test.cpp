/*
 * Tests FolderPickerDialog both through PickFolder, answered from a zero-delay timer once its
 * modal loop runs, and directly, by reading ChosenFolder, the folder label and the tree. A node
 * counts as a choice only when it stands for a folder on a ready drive; volumes_.unready marks the
 * stick as not ready. The last test checks that a folder made from the picker appears in the main
 * tree as well.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "navigation/folder_picker.h"
#include "navigation/navigation_fixture.h"

namespace orvane::testing {
namespace {

class FolderPickerTest : public NavigationTest {
 protected:
  QString Label(FolderPickerDialog& picker) {
    return picker.findChild<QLabel*>("folderLabel")->text();
  }
};

TEST_F(FolderPickerTest, PreselectsTheStartFolderAndOkReturnsIt) {
  scratch_.MakeFolder("disk/Photos/2020");
  // The timer fires once PickFolder's modal loop is running, checks the title and clicks OK.
  QTimer::singleShot(0, [] {
    auto* picker = qobject_cast<FolderPickerDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "Copy File to:");
    picker->findChild<QPushButton*>("okButton")->click();
  });
  EXPECT_EQ(PickFolder(services_, nullptr, Disk() + "/Photos/2020", "Copy File to:"),
            Disk() + "/Photos/2020");
}

TEST_F(FolderPickerTest, CancelReturnsNothing) {
  QTimer::singleShot(0, [] {
    QApplication::activeModalWidget()->findChild<QPushButton*>("cancelButton")->click();
  });
  EXPECT_TRUE(PickFolder(services_, nullptr, Disk(), {}).isEmpty());
}

TEST_F(FolderPickerTest, AStartOnAnEmptyDriveSelectsNothingEvenWhenShown) {
  scratch_.MakeFolder("stick/Photos");
  // The stick is marked not ready before the dialog builds its tree.
  volumes_.unready = {Stick()};
  FolderPickerDialog picker(services_, {}, nullptr);
  EXPECT_EQ(picker.windowTitle(), "Select Folder");
  EXPECT_EQ(picker.width(), 328);
  picker.Preselect(Stick() + "/Photos");
  picker.show();
  picker.folderTree()->treeView()->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(picker.folderTree()->treeView()->selectedItems().isEmpty());
  EXPECT_TRUE(picker.ChosenFolder().isEmpty());
}

TEST_F(FolderPickerTest, TakesOnlyNodesThatStandForAFolderOnAReadyDrive) {
  FolderPickerDialog picker(services_, {}, nullptr);
  picker.Preselect(Disk());
  EXPECT_EQ(picker.ChosenFolder(), Disk());
  EXPECT_EQ(Label(picker), QFile::decodeName(Disk()));
  FolderTree* tree = picker.folderTree();
  QTreeWidgetItem* root = tree->treeView()->topLevelItem(0);
  // Local Drives stands for no folder, so the choice stays on the last valid node, the disk.
  tree->treeView()->setCurrentItem(Child(root, "Local Drives"));
  EXPECT_EQ(picker.ChosenFolder(), Disk());
  volumes_.unready = {Stick()};
  tree->treeView()->setCurrentItem(
      Child(Child(root, "Local Drives"), QFile::decodeName(Stick()) + "   [GENERIC FLASH DISK]"));
  EXPECT_EQ(picker.ChosenFolder(), Disk());
  // The root node stands for the desktop folder.
  tree->treeView()->setCurrentItem(root);
  EXPECT_EQ(picker.ChosenFolder(), Desktop());
  // Clicking a selected node must not start renaming it.
  EXPECT_FALSE(tree->treeView()->editTriggers() & QAbstractItemView::SelectedClicked);
}

TEST_F(FolderPickerTest, NewFolderMakesTheFolderInBothTrees) {
  ASSERT_TRUE(Tree().SelectPath(Disk()));
  FolderPickerDialog picker(services_, {}, nullptr);
  picker.setMainTree(&Tree());
  picker.Preselect(Disk());
  struct Case {
    std::optional<QString> answer;
    bool made;
  };
  // A cancelled question, a name with a slash and ".." each make nothing; only the plain name
  // makes a folder.
  const Case cases[] = {{std::nullopt, false}, {"a/b", false}, {"..", false}, {"New_Folder", true}};
  for (const Case& c : cases) {
    prompts_.newFolderName = c.answer;
    picker.Btn_NewFolderClick();
    EXPECT_EQ(IsExistingFolder(Disk() + "/New_Folder"), c.made);
  }
  EXPECT_EQ(TreeOf(Disk()), std::vector<std::string>{"New_Folder/"});
  // The picker's selection stays on the disk node, which now shows the new child, as does the main
  // tree's.
  QTreeWidgetItem* pickerDisk = picker.folderTree()->Selected();
  EXPECT_EQ(ChildTexts(pickerDisk), std::vector<QString>{"New_Folder"});
  EXPECT_EQ(ChildTexts(Tree().Selected()), std::vector<QString>{"New_Folder"});
}

}  // namespace
}  // namespace orvane::testing
