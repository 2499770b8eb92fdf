/*
 * Drives the folder tree's drag-and-drop handling through the NavigationTest fixture. OnDragOver
 * picks the action for the node under a point and the held keys, and each test calls it before
 * OnFilesDropped, which then acts on the node it picked; OnDragLeft clears the highlight. The
 * fixture's prompts, watcher, folder memory and change log record what a drop did, and TreeOf
 * reads back the files on disk. The last test sends real Qt drag events to the viewport and checks
 * the URI list encoding and decoding.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "navigation/navigation_fixture.h"
#include "navigation/uri_list.h"

namespace orvane::testing {
namespace {

class DropTargetTest : public NavigationTest {
 protected:
  // Files sit under the disk and stick scratch folders, reached as Disk() and Stick(), so drops
  // within one volume and across two can be told apart.
  DropTargetTest() {
    scratch_.MakeFolder("disk/Target/Sub");
    scratch_.MakeFolder("disk/Album/Inner");
    scratch_.WriteFile("disk/Album/a.jpg", "a");
    scratch_.WriteFile("disk/Album/b.jpg", "b");
    scratch_.WriteFile("disk/Album/c.jpg", "c");
    scratch_.WriteFile("stick/s.jpg", "s");
  }

  // The tree is shown so visualItemRect yields real geometry, and the drive is opened and its
  // listing finished so children such as Target exist.
  void SetUp() override {
    Tree().show();
    disk_ = DriveNode(Disk());
    Tree().OpenNode(disk_);
    FinishListing();
  }

  // Gives the centre of the node's rectangle in view coordinates, the point a drag would hover
  // over.
  QPoint At(QTreeWidgetItem* node) { return Tree().treeView()->visualItemRect(node).center(); }
  Qt::DropAction Over(QTreeWidgetItem* node, QList<QByteArray> paths,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Tree().OnDragOver(At(node), modifiers, paths);
  }

  FolderNode* disk_ = nullptr;
};

TEST_F(DropTargetTest, MovesWithinAVolumeAndCopiesAcrossUnlessAKeySaysOtherwise) {
  FolderNode* target = Child(disk_, "Target");
  const QByteArray sameVolume = Disk() + "/Album/a.jpg", otherVolume = Stick() + "/s.jpg";
  struct Case {
    QByteArray path;
    Qt::KeyboardModifiers modifiers;
    Qt::DropAction action;
  };
  // Within a volume the default is a move and across volumes a copy; Control forces a copy and
  // Shift forces a move.
  const Case cases[] = {
      {sameVolume, Qt::NoModifier, Qt::MoveAction},
      {sameVolume, Qt::ControlModifier, Qt::CopyAction},
      {otherVolume, Qt::NoModifier, Qt::CopyAction},
      {otherVolume, Qt::ShiftModifier, Qt::MoveAction},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Over(target, {c.path}, c.modifiers), c.action) << c.path.toStdString();
  // The last accepted drag-over leaves Target highlighted until the drag leaves.
  EXPECT_EQ(Tree().treeView()->dropHighlight(), target);
  // Nowhere to put it: a location without folder.
  EXPECT_EQ(Over(Child(Tree().treeView()->topLevelItem(0), "Local Drives"), {sameVolume}),
            Qt::IgnoreAction);
  Tree().OnDragLeft();
  EXPECT_EQ(Tree().treeView()->dropHighlight(), nullptr);
}

TEST_F(DropTargetTest, AFolderDroppedOnItselfOrBelowItIsRefused) {
  FolderNode* album = Child(disk_, "Album");
  Tree().OpenNode(album);
  // Covers Album itself and its first child, Inner, the only folder inside it.
  for (QTreeWidgetItem* onto : {static_cast<QTreeWidgetItem*>(album), album->child(0)}) {
    for (auto modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
      EXPECT_EQ(Over(onto, {Disk() + "/Album"}, modifiers), Qt::IgnoreAction);
      // After the refused drag-over, a drop is refused as well, with either modifier.
      EXPECT_EQ(Tree().OnFilesDropped({Disk() + "/Album"}), Qt::IgnoreAction);
    }
  }
  // Files moved onto the folder they are in go nowhere either.
  EXPECT_EQ(Over(album, {Disk() + "/Album/a.jpg"}), Qt::IgnoreAction);
  // No transfer request reached the prompts, and the folder's contents are unchanged.
  EXPECT_TRUE(prompts_.requests.empty());
  EXPECT_EQ(TreeOf(Disk() + "/Album"), (std::vector<std::string>{"Inner/", "a.jpg", "b.jpg", "c.jpg"}));
}

TEST_F(DropTargetTest, MovingTheShownFolderAsksThenMovesItAndShowsItsParent) {
  ASSERT_TRUE(Tree().SelectPath(Disk() + "/Album"));
  FolderNode* target = Child(disk_, "Target");
  const QList<QByteArray> dragged = {Disk() + "/Album"};

  // With the move question declined, the folder stays where it was; the question names the
  // destination folder.
  prompts_.confirmMove = false;
  ASSERT_EQ(Over(target, dragged), Qt::MoveAction);
  Tree().OnFilesDropped(dragged);
  EXPECT_TRUE(IsExistingFolder(Disk() + "/Album"));
  EXPECT_EQ(prompts_.moveQuestions, std::vector<QByteArray>{Disk() + "/Target"});

  prompts_.confirmMove = true;
  // The change log is cleared so only the change caused by this drop is compared below.
  changes_.clear();
  Over(target, dragged);
  EXPECT_EQ(Tree().OnFilesDropped(dragged), Qt::MoveAction);
  EXPECT_TRUE(IsExistingFolder(Disk() + "/Target/Album/Inner"));
  EXPECT_FALSE(IsExistingFolder(Disk() + "/Album"));
  EXPECT_EQ(Child(disk_, "Album"), nullptr);
  EXPECT_EQ(ChildTexts(target), (std::vector<QString>{"Album", "Sub"}));
  // The watcher of the shown folder is stopped once, the selection falls back to the disk node,
  // and the highlight is gone after the drop.
  EXPECT_EQ(watcher_.stops, 1);
  EXPECT_EQ(Tree().Selected(), disk_);
  EXPECT_EQ(changes_, std::vector<QTreeWidgetItem*>{disk_});
  EXPECT_EQ(Tree().treeView()->dropHighlight(), nullptr);
}

TEST_F(DropTargetTest, CopyingAFolderIntoItsOwnParentGivesItANewName) {
  // Control forces a copy onto the folder's own parent; the name clash produces "Album (2)", the
  // original stays, and a copy asks no move question.
  Over(disk_, {Disk() + "/Album"}, Qt::ControlModifier);
  EXPECT_EQ(Tree().OnFilesDropped({Disk() + "/Album"}), Qt::CopyAction);
  EXPECT_TRUE(IsExistingFolder(Disk() + "/Album (2)/Inner"));
  EXPECT_NE(Child(disk_, "Album (2)"), nullptr);
  EXPECT_NE(Child(disk_, "Album"), nullptr);
  EXPECT_TRUE(prompts_.moveQuestions.empty());
}

TEST_F(DropTargetTest, MovingFilesOutOfTheShownFolderRemembersTheFileBefore) {
  ASSERT_TRUE(Tree().SelectPath(Disk() + "/Album"));
  listed_.names = {"a.jpg", "b.jpg", "c.jpg"};
  // The remembered file c.jpg is among those moved; afterwards the memory names a.jpg, the file
  // before b.jpg, the first one dragged.
  memory_.entry((Disk() + "/Album").toStdString()).currentFile = "c.jpg";
  const QList<QByteArray> dragged = {Disk() + "/Album/b.jpg", Disk() + "/Album/c.jpg"};
  ASSERT_EQ(Over(Child(disk_, "Target"), dragged), Qt::MoveAction);
  Tree().OnFilesDropped(dragged);
  EXPECT_EQ(TreeOf(Disk() + "/Target"), (std::vector<std::string>{"Sub/", "b.jpg", "c.jpg"}));
  EXPECT_EQ(memory_.find((Disk() + "/Album").toStdString())->currentFile, "a.jpg");
  EXPECT_TRUE(prompts_.moveQuestions.empty());  // only folders ask
}

TEST_F(DropTargetTest, HoveringOverAClosedFolderOpensIt) {
  FolderNode* target = Child(disk_, "Target");
  ASSERT_FALSE(target->isExpanded());
  // A 20 ms hover delay keeps the test short; QTRY_VERIFY polls until the node has opened and
  // listed Sub.
  Tree().setHoverOpenDelay(20);
  Over(target, {Stick() + "/s.jpg"});
  QTRY_VERIFY(target->isExpanded());
  EXPECT_EQ(ChildTexts(target), std::vector<QString>{"Sub"});
}

TEST_F(DropTargetTest, DropEventsCarryByteExactPaths) {
  // The name holds a newline and a byte above 127, so paths must travel as raw bytes all the way
  // through.
  const QByteArray odd = scratch_.WriteFile("stick/new\nline caf\xe9.jpg", "odd");
  FolderNode* target = Child(disk_, "Target");
  QMimeData data;
  // The appended http entry is not a file, so DroppedPaths keeps only the encoded path.
  data.setData("text/uri-list", EncodeUriList({odd}) + "http://example.org/x.jpg\r\n");
  EXPECT_EQ(DroppedPaths(&data), QList<QByteArray>{odd});
  // An entry naming another host and a comment line are dropped; the localhost entry keeps only
  // its path.
  EXPECT_EQ(DecodeUriList("file://otherhost/x\r\nfile://localhost/tmp/y\r\n# note\r\n"),
            QList<QByteArray>{"/tmp/y"});

  QWidget* viewport = Tree().treeView()->viewport();
  // The file is on the stick and Target on the disk, so the move event reports a copy and the
  // source file remains.
  QDragEnterEvent enter(At(target), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(At(target), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  QDropEvent drop(At(target), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  EXPECT_EQ(testing::ReadAll(Disk() + "/Target/new\nline caf\xe9.jpg"), "odd");
  EXPECT_EQ(testing::ReadAll(odd), "odd");
}

}  // namespace
}  // namespace orvane::testing
