/*
 * Checks the folder tree and the start folder: volumes added to or removed from the fake mount
 * list appear or vanish once mountsChanged is emitted, the system backends watch the real mount
 * table, renaming the shown folder in its tree node keeps the list, current file and preview on
 * the renamed folder, and a folder given on the command line is shown instead of the stored one.
 */
#include <QLineEdit>

#include "browser_window_fixture.h"

namespace orvane {
namespace {

using testing::BrowserWindowTest;

// Matches on the start of the label at any depth, because a volume's label carries more text than
// its path; returns null when nothing matches.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& textStart) {
  const QList<QTreeWidgetItem*> found = tree->findItems(textStart, Qt::MatchStartsWith | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

TEST_F(BrowserWindowTest, AVolumeMountedOrUnmountedShowsOrLeavesInTheTree) {
  QTreeWidget* tree = folderTreeView();
  ASSERT_TRUE(tree);
  EXPECT_FALSE(FindNode(tree, "/media/stick"));

  fakeVolumes().volumes.push_back(testing::MakeVolume("/media/stick", DriveType::Removable, "Holiday"));
  // Emitting the signal is what makes the tree read the changed fake volumes.
  emit mountTable->mountsChanged();
  QTreeWidgetItem* stick = FindNode(tree, "/media/stick");
  ASSERT_TRUE(stick);
  // The label is the path, three spaces, then the volume name upper-cased in brackets.
  EXPECT_EQ(stick->text(0), "/media/stick   [HOLIDAY]");
  ASSERT_TRUE(stick->parent());
  EXPECT_EQ(stick->parent()->text(0), "Local Drives");

  fakeVolumes().Remove("/media/stick");
  emit mountTable->mountsChanged();
  EXPECT_FALSE(FindNode(tree, "/media/stick"));
  // The shown folder stays shown.
  EXPECT_EQ(browsing->shownFolder(), photos);
}

TEST_F(BrowserWindowTest, TheProgramWatchesTheMountTable) {
  // These are the real backends, not the fixture's fakes.
  const NavigationBackends system = SystemNavigationBackends();
  ASSERT_TRUE(system.mountTable);
  EXPECT_TRUE(system.mountTable->isActive());
}

TEST_F(BrowserWindowTest, RenamingTheShownFolderTakesTheListAndThePreviewAlong) {
  QTreeWidget* tree = folderTreeView();
  ASSERT_TRUE(tree && tree->currentItem());
  ClickCell(2);
  // The preview must first show p2 from the old path, so the later check proves it followed the
  // rename.
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == photos + "/p2.jpg"; }, 5000));

  // A slow second click on the shown folder's node edits its label.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    tree->visualItemRect(tree->currentItem()).center());
  QLineEdit* label = nullptr;
  // The assignment inside the lambda keeps the line edit that took the focus.
  ASSERT_TRUE(QTest::qWaitFor([&] { return label = qobject_cast<QLineEdit*>(QApplication::focusWidget()); }, 3000));
  // Ctrl+A selects the old name so the typed text replaces it.
  Key(Qt::Key_A, Qt::ControlModifier);
  Type("renamed");
  EXPECT_EQ(label->text(), "renamed");
  Key(Qt::Key_Return);

  const std::string renamed = folder.file("renamed");
  ASSERT_TRUE(std::filesystem::is_directory(renamed));
  EXPECT_FALSE(std::filesystem::exists(photos));
  EXPECT_EQ(tree->currentItem()->text(0), "renamed");
  // The list is the renamed folder's, with the same file current.
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == renamed + "/p2.jpg"; }, 5000));
  // The current index stays 2 across the rename.
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  ClickCell(3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == renamed + "/p3.jpg"; }, 5000));
}

// Started as `Orvane1000 <folder>`: the named folder is shown, not the stored one.
class FolderOnTheCommandLineTest : public BrowserWindowTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(named);
    for (int i = 0; i < 4; ++i) Picture(named, "n", i);
    const std::vector<std::string> arguments{named};
    // The command line is read before the base SetUp, so the window starts with it.
    commandLine = ReadStartCommandLine(arguments, "/");
    BrowserWindowTest::SetUp();
  }

  // The space in the name checks that a path with a space is shown as one folder.
  std::string named = folder.file("named folder");
};

TEST_F(FolderOnTheCommandLineTest, TheNamedFolderIsShown) {
  EXPECT_EQ(browsing->shownFolder(), named);
  EXPECT_EQ(folderTreeView()->currentItem()->text(0), "named folder");
  EXPECT_EQ(browsing->sequence().list()[0].Name, "n0.jpg");
  ClickCell(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == named + "/n1.jpg"; }, 5000));
}

}  // namespace
}  // namespace orvane
