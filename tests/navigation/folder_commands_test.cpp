/*
 * Runs OnFolderCommand for each folder command on nodes of the fixture's tree and checks the file
 * system, the tree, the selection, the change log and the prompts afterwards. A fresh
 * FolderCommands is built for each call. The local Disk helper hides the fixture's path accessor
 * and returns the opened drive node instead, so the drive's path is written as
 * NavigationTest::Disk().
 */
#include <sys/stat.h>

#include "navigation/folder_commands.h"
#include "navigation/navigation_fixture.h"
#include "platform/permission_drop.h"

namespace orvane::testing {
namespace {

class FolderCommandsTest : public NavigationTest {
 protected:
  void Run(FolderCommand command, QTreeWidgetItem* node) {
    FolderCommands(Tree(), nullptr).OnFolderCommand(command, node);
  }
  // Opening the drive lists its children, so Child can find the folders made on disk beforehand.
  FolderNode* Disk() {
    FolderNode* disk = DriveNode(NavigationTest::Disk());
    Tree().OpenNode(disk);
    return disk;
  }
};

TEST_F(FolderCommandsTest, NewFolderTwiceMakesOneFolderAndShowsIt) {
  FolderNode* disk = Disk();
  Run(FolderCommand::NewFolder, disk);
  EXPECT_TRUE(IsExistingFolder(NavigationTest::Disk() + "/New Folder"));
  FolderNode* made = Child(disk, "New Folder");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Tree().Selected(), made);
  EXPECT_EQ(changes_.back(), made);
  // The count is kept so the second run can be shown to add no change event.
  const std::size_t changes = changes_.size();

  // With "New Folder" already present, a second run leaves a single child and sends no change.
  Run(FolderCommand::NewFolder, disk);
  EXPECT_EQ(ChildTexts(disk), std::vector<QString>{"New Folder"});
  EXPECT_EQ(changes_.size(), changes);
}

TEST_F(FolderCommandsTest, DeleteFolderAsksStopsTheWatcherAndShowsTheParent) {
  scratch_.MakeFolder("disk/Doomed/inner");
  scratch_.WriteFile("disk/Doomed/inner/a.jpg", "a");
  scratch_.MakeFolder("disk/Kept");
  FolderNode* disk = Disk();
  // The selection sits inside the folder to be deleted, so deletion must move it out to the
  // parent.
  ASSERT_TRUE(Tree().SelectPath(NavigationTest::Disk() + "/Doomed/inner"));

  // Declined: the folder stays and no message is shown.
  prompts_.questions.confirmDelete = false;
  Run(FolderCommand::DeleteFolder, Child(disk, "Doomed"));
  EXPECT_TRUE(IsExistingFolder(NavigationTest::Disk() + "/Doomed/inner"));
  EXPECT_TRUE(prompts_.messages.empty());

  prompts_.questions.confirmDelete = true;
  changes_.clear();
  Run(FolderCommand::DeleteFolder, Child(disk, "Doomed"));
  EXPECT_FALSE(IsExistingFolder(NavigationTest::Disk() + "/Doomed"));
  // It went to the Trash whole, where the desktop can restore it from.
  EXPECT_EQ(ReadAll(scratch_ / "data/Trash/files/Doomed/inner/a.jpg"), "a");
  EXPECT_EQ(watcher_.stops, 2);
  EXPECT_EQ(ChildTexts(disk), std::vector<QString>{"Kept"});
  EXPECT_EQ(Tree().Selected(), disk);
  EXPECT_EQ(changes_, std::vector<QTreeWidgetItem*>{disk});  // the change event runs once
  // The request names the folder itself as its only source, not its contents.
  ASSERT_EQ(prompts_.requests.back().sources.size(), 1u);
  EXPECT_EQ(prompts_.requests.back().sources[0], NavigationTest::Disk() + "/Doomed");

  // The root node is refused: the request count does not grow.
  Run(FolderCommand::DeleteFolder, Tree().treeView()->topLevelItem(0));  // never the root
  EXPECT_EQ(prompts_.requests.size(), 2u);
}

TEST_F(FolderCommandsTest, AFolderThatCannotBeDeletedIsNamedInAMessage) {
  scratch_.MakeFolder("disk/Locked/Stuck");
  FolderNode* disk = Disk();
  Tree().OpenNode(Child(disk, "Locked"));
  ::chmod((NavigationTest::Disk() + "/Locked").constData(), 0555);
  {
    // Locked was made read-only just above, so removing Stuck from it fails; PermissionDrop is
    // held only around the command, and the mode is restored after so the folder can be cleaned
    // up.
    PermissionDrop drop;
    Run(FolderCommand::DeleteFolder, Child(Child(disk, "Locked"), "Stuck"));
  }
  ::chmod((NavigationTest::Disk() + "/Locked").constData(), 0755);
  EXPECT_TRUE(IsExistingFolder(NavigationTest::Disk() + "/Locked/Stuck"));
  // The raw error is recorded once, and one message names the full path of the folder.
  ASSERT_EQ(prompts_.questions.errors.size(), 1u);
  EXPECT_TRUE(prompts_.questions.errors[0].contains("Permission denied"));
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0],
            "Unable to delete folder \"" + QFile::decodeName(NavigationTest::Disk()) + "/Locked/Stuck\"");
}

TEST_F(FolderCommandsTest, ExploreAndPropertiesNeedAnExistingFolder) {
  scratch_.MakeFolder("disk/caf\xe9");
  FolderNode* disk = Disk();
  // The only folder on the drive, whose name has a byte above 127; its path must reach the prompts
  // byte for byte.
  QTreeWidgetItem* folder = disk->child(0);
  Run(FolderCommand::Explore, folder);
  Run(FolderCommand::Properties, folder);
  EXPECT_EQ(prompts_.explored, std::vector<QByteArray>{NavigationTest::Disk() + "/caf\xe9"});
  EXPECT_EQ(prompts_.properties, std::vector<QByteArray>{NavigationTest::Disk() + "/caf\xe9"});
  ::rmdir((NavigationTest::Disk() + "/caf\xe9").constData());
  // With the folder removed from disk its node leads nowhere, and Local Drives stands for no
  // folder, so none of these calls records anything.
  Run(FolderCommand::Explore, folder);
  Run(FolderCommand::Properties, folder);
  Run(FolderCommand::Explore, Child(Tree().treeView()->topLevelItem(0), "Local Drives"));
  EXPECT_EQ(prompts_.explored.size(), 1u);
  EXPECT_EQ(prompts_.properties.size(), 1u);
}

TEST_F(FolderCommandsTest, RenameFolderStartsEditingTheLabel) {
  scratch_.MakeFolder("disk/Old");
  // The tree is shown so label editing can begin.
  Tree().show();
  FolderNode* disk = Disk();
  Run(FolderCommand::RenameFolder, Child(disk, "Old"));
  EXPECT_TRUE(Tree().treeView()->isEditingLabel());
}

}  // namespace
}  // namespace orvane::testing
