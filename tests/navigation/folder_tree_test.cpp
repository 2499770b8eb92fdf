/*
 * Exercises the browser's folder tree through the NavigationTest fixture. Each test builds the
 * tree over a scratch machine and drives it with OpenNode, SelectPath, RefreshDrives, renames or
 * mouse events. It then checks node texts, node paths and the Change signals the fixture records.
 * Folder listings finish asynchronously, so tests that open drives call FinishListing before they
 * read placeholder children. Paths are raw bytes that QFile::decodeName turns into shown text,
 * which is why several tests compare both forms.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

#include "navigation/navigation_fixture.h"
#include "platform/drive_naming.h"
#include "platform/permission_drop.h"

namespace orvane::testing {
namespace {

using Texts = std::vector<QString>;

// The tree has one top-level item, the Desktop node, and every other node hangs below it.
QTreeWidgetItem* Root(FolderTree& tree) { return tree.treeView()->topLevelItem(0); }

TEST_F(NavigationTest, BuildTreeShowsDesktopFoldersThenTheFixedLocations) {
  QTreeWidgetItem* root = Root(Tree());
  EXPECT_EQ(root->text(0), "Desktop");
  EXPECT_TRUE(root->isExpanded());
  EXPECT_FALSE(Tree().treeView()->rootIsDecorated());
  // Desktop sub-folders come first, followed by the three fixed locations in this order.
  EXPECT_EQ(ChildTexts(root), (Texts{"alpha", "Trips", "My Documents", "Local Drives", "My Network Place"}));
  QTreeWidgetItem* drives = Child(root, "Local Drives");
  EXPECT_TRUE(drives->isExpanded());
  const QString disk = QFile::decodeName(Disk()), stick = QFile::decodeName(Stick());
  // The fake volumes are listed as root, stick, disk, yet the tree shows disk before stick, so
  // drive nodes follow mount-point order. A drive without a label shows its model name in
  // capitals.
  EXPECT_EQ(ChildTexts(drives), (Texts{"/   [SYSTEM]", disk + "   [PHOTOS]",
                                       stick + "   [GENERIC FLASH DISK]"}));
  // Unopened locations carry the placeholder that shows the expand button.
  EXPECT_EQ(ChildTexts(Child(root, "My Documents")), Texts{"[]"});
  EXPECT_EQ(ChildTexts(DriveNode(Disk())), Texts{"[]"});
  EXPECT_EQ(Tree().treeView()->indentation(), 19);
  EXPECT_EQ(Tree().treeView()->font().family(), "Tahoma");
}

TEST_F(NavigationTest, DriveNodeTextKeepsTheMountPointAndCapsTheRest) {
  // Trace: the label's part after the mount point, " [system]", is upper-cased and appended after
  // two spaces, which gives three spaces in all. A label equal to its mount point leaves only the
  // two spaces.
  EXPECT_EQ(DriveNodeText({"/", DriveType::Fixed, "/ [system]"}), "/   [SYSTEM]");
  EXPECT_EQ(DriveNodeText({"/media/fd", DriveType::Removable, "/media/fd"}), "/media/fd  ");
  const QString longLabel = "/m [" + QString(100, 'x') + "]";
  // The long label's remainder is a space, a bracket, 100 x and a bracket, 103 characters cut to
  // 64. So the text is 2 for "/m", 2 spaces and 64, which is 68.
  EXPECT_EQ(DriveNodeText({"/m", DriveType::Fixed, longLabel}).size(), 2 + 2 + 64);
}

TEST_F(NavigationTest, NodePathAtEveryLevel) {
  scratch_.MakeFolder("desktop/My Galleries");
  scratch_.MakeFolder("stick/A/B/C");
  scratch_.MakeFolder("documents/Letters/2020");
  QTreeWidgetItem* root = Root(Tree());
  // Relist re-reads the root so the new desktop folder "My Galleries" appears. Its path is the
  // gallery marker rather than a file-system path.
  Tree().Relist(root);
  FolderNode* documents = Child(root, "My Documents");
  Tree().OpenNode(documents);
  Tree().OpenNode(Child(documents, "Letters"));
  FolderNode* stick = DriveNode(Stick());
  Tree().OpenNode(stick);
  Tree().OpenNode(Child(stick, "A"));
  Tree().OpenNode(Child(Child(stick, "A"), "B"));
  // A node made without a record takes its path from the names above it.
  auto* bare = new FolderNode(NodeKind::Folder, "bare", "bare");
  Child(Child(stick, "A"), "B")->addChild(bare);
  Tree().OpenNode(Child(root, "My Network Place"));
  struct Case {
    const char* what;
    QTreeWidgetItem* node;
    QByteArray path;
  };
  // Nodes with no folder behind them give an empty path: no node at all, Local Drives, the network
  // place, and a "[]" placeholder.
  const Case cases[] = {
      {"nothing", nullptr, {}},
      {"root", root, Desktop()},
      {"desktop folder", Child(root, "Trips"), Desktop() + "/Trips"},
      {"gallery", Child(root, "My Galleries"), kGalleryMarker},
      {"documents", documents, Documents()},
      {"documents folder", Child(documents, "Letters"), Documents() + "/Letters"},
      {"deeper", Child(Child(documents, "Letters"), "2020"), Documents() + "/Letters/2020"},
      {"local drives", Child(root, "Local Drives"), {}},
      {"network place", Child(root, "My Network Place"), {}},
      {"drive", stick, Stick()},
      {"folder on a drive", Child(stick, "A"), Stick() + "/A"},
      {"level 4", Child(Child(stick, "A"), "B"), Stick() + "/A/B"},
      {"without record", bare, Stick() + "/A/B/bare"},
      {"placeholder", Child(Child(Child(stick, "A"), "B"), "C")->child(0), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(NodePath(c.node), c.path) << c.what;
}

TEST_F(NavigationTest, SelectPathFindsOpensAndSelects) {
  scratch_.MakeFolder("stick/A/A/deep");
  scratch_.MakeFolder("stick/A/AB");
  scratch_.MakeFolder("stick/with blank/new\nline/-dash/caf\xe9");
  scratch_.MakeFolder("desktop/Trips/2021");
  scratch_.MakeFolder("documents/Letters/Old");
  scratch_.MakeFolder("elsewhere/x");
  struct Case {
    QByteArray path;
    QByteArray selected;  // the selected node's path afterwards
  };
  const Case cases[] = {
      {Stick() + "/A/A", Stick() + "/A/A"},
      {Stick() + "/A/A/deep/", Stick() + "/A/A/deep"},
      {Stick() + "/with blank/new\nline/-dash/caf\xe9", Stick() + "/with blank/new\nline/-dash/caf\xe9"},
      {Stick(), Stick()},
      {Desktop(), Desktop()},
      {Desktop() + "/Trips/2021", Desktop() + "/Trips/2021"},
      {Documents(), Documents()},
      {Documents() + "/Letters/Old", Documents() + "/Letters/Old"},
      {scratch_ / "elsewhere/x", scratch_ / "elsewhere/x"},  // through the root volume
  };
  for (const Case& c : cases) {
    // Labels any failure with the path being tried.
    SCOPED_TRACE(c.path.toStdString());
    // Cleared for each case, so the check below sees exactly one Change signal, for the node
    // finally selected.
    changes_.clear();
    // A trailing slash, a name holding a newline or a leading dash, non-text bytes, and a folder
    // outside every named location (reached through the root volume "/") must all resolve.
    ASSERT_TRUE(Tree().SelectPath(c.path));
    QTreeWidgetItem* selected = Tree().Selected();
    EXPECT_EQ(NodePath(selected), c.selected);
    // "My Documents" is selected as it is; every other match is opened.
    EXPECT_EQ(selected->isExpanded(), c.path != Documents());
    EXPECT_TRUE(selected->isSelected());
    EXPECT_EQ(changes_, std::vector<QTreeWidgetItem*>{selected});
  }
  // "A/A": A is opened, then its child A is selected, not A again.
  Tree().SelectPath(Stick() + "/A/A");
  // With the root at level 0, Local Drives is 1, the stick 2, the outer A 3 and the inner A 4. So
  // the second A is matched among the first A's children.
  EXPECT_EQ(NodeLevel(Tree().Selected()), 4);
  EXPECT_EQ(Tree().Selected()->parent()->text(0), "A");
}

TEST_F(NavigationTest, SelectPathLeavesTheSelectionWhenItCannotGoThere) {
  scratch_.MakeFolder("stick/Photos");
  scratch_.WriteFile("file-not-folder", "x");
  Tree().SelectPath(Desktop() + "/Trips");
  QTreeWidgetItem* before = Tree().Selected();
  changes_.clear();
  volumes_.unready = {Stick()};  // no medium
  // Each path fails for its own reason: a drive reported unready, a missing folder, an empty path,
  // a relative path and a regular file.
  for (const QByteArray& path : {Stick() + "/Photos", Stick() + "/missing", QByteArray(),
                                 QByteArray("relative/path"), scratch_ / "file-not-folder"}) {
    EXPECT_FALSE(Tree().SelectPath(path)) << path.toStdString();
    EXPECT_EQ(Tree().Selected(), before);
  }
  // A failed SelectPath emits no Change signal at all.
  EXPECT_TRUE(changes_.empty());
}

TEST_F(NavigationTest, ClosingAndReopeningTheRootListsDesktopFoldersOnceAfterTheLocations) {
  QTreeWidgetItem* root = Root(Tree());
  // Collapsing and expanding the root relists its desktop folders after the fixed locations, the
  // reverse of the order BuildTree gave.
  root->setExpanded(false);
  root->setExpanded(true);
  EXPECT_EQ(ChildTexts(root), (Texts{"My Documents", "Local Drives", "My Network Place", "alpha", "Trips"}));
  root->setExpanded(false);
  root->setExpanded(true);
  // A second round still leaves five children, so the desktop folders are not added twice.
  EXPECT_EQ(ChildTexts(root).size(), 5u);
}

TEST_F(NavigationTest, OpeningListsFoldersAndTellsWhichHaveSubfolders) {
  scratch_.MakeFolder("disk/Empty");
  scratch_.MakeFolder("disk/Full/inner");
  scratch_.MakeFolder("disk/.hidden");
  scratch_.MakeFolder("disk/bad\xff");
  scratch_.WriteFile("disk/file.jpg", "x");
  FolderNode* disk = DriveNode(Disk());
  Tree().OpenNode(disk);
  FinishListing();
  // ".hidden" comes first and lower-case "bad" precedes "Empty", so names compare without regard
  // to case. Hidden folders are listed and the file is not.
  EXPECT_EQ(ChildTexts(disk), (Texts{".hidden", QFile::decodeName("bad\xff"), "Empty", "Full"}));
  // A folder with no sub-folders gets no placeholder and so no expand button, while "Full" keeps
  // its "[]".
  EXPECT_EQ(Child(disk, "Empty")->childCount(), 0);
  EXPECT_EQ(ChildTexts(Child(disk, "Full")), Texts{"[]"});
  // The second child's path keeps its on-disk bytes, not its shown text.
  EXPECT_EQ(NodePath(disk->child(1)), Disk() + "/bad\xff");
  // Closing keeps the children; opening again lists them afresh.
  scratch_.MakeFolder("disk/Later");
  disk->setExpanded(false);
  EXPECT_EQ(disk->childCount(), 4);
  disk->setExpanded(true);
  EXPECT_EQ(disk->childCount(), 5);
}

TEST_F(NavigationTest, AnUnreadableFolderLosesItsExpandButtonWhenOpened) {
  scratch_.MakeFolder("disk/locked/inside");
  FolderNode* disk = DriveNode(Disk());
  Tree().OpenNode(disk);
  FinishListing();
  FolderNode* locked = Child(disk, "locked");
  // Before its mode changes, "locked" is listed with its placeholder child.
  ASSERT_EQ(locked->childCount(), 1);
  ::chmod((Disk() + "/locked").constData(), 0);
  {
    // PermissionDrop lives only around the open of the mode-0 folder.
    PermissionDrop drop;
    Tree().OpenNode(locked);
  }
  // Opening a folder that cannot be read removes the placeholder instead of leaving a button that
  // leads nowhere.
  EXPECT_EQ(locked->childCount(), 0);
}

TEST_F(NavigationTest, ManySubfoldersListAtOnceAndFillInTheirButtonsLater) {
  for (int i = 0; i < 40; ++i) scratch_.MakeFolder("disk/many/f" + QByteArray::number(i) + "/x");
  Tree().setListingSlice(0);  // one test per turn of the event loop
  FolderNode* disk = DriveNode(Disk());
  Tree().OpenNode(disk);
  FolderNode* many = Child(disk, "many");
  // Finishing here gives "many" its own placeholder before it is opened.
  FinishListing();
  Tree().OpenNode(many);
  // All 40 nodes appear at once while their sub-folder tests are still queued.
  EXPECT_EQ(many->childCount(), 40);
  EXPECT_TRUE(Tree().isListingPending());
  FinishListing();
  // Each f folder holds x, so each one ends with exactly one placeholder child.
  for (int i = 0; i < many->childCount(); ++i) EXPECT_EQ(many->child(i)->childCount(), 1);
}

TEST_F(NavigationTest, RefreshDrivesAddsAndRemovesOneDriveAtATime) {
  // The tree is built before the two volumes are added, so both are new to RefreshDrives.
  Tree();
  const QByteArray a = scratch_.MakeFolder("a-card"), z = scratch_.MakeFolder("z-share");
  volumes_.volumes.push_back(MakeVolume(z, DriveType::Remote, {}, "//nas/photos"));
  volumes_.volumes.push_back(MakeVolume(a, DriveType::Removable, "Card"));
  QTreeWidgetItem* drives = Child(Root(Tree()), "Local Drives");
  // Each call applies one difference and returns true. Here a-card sorts before disk and stick, so
  // it lands at index 1.
  ASSERT_TRUE(Tree().RefreshDrives());
  EXPECT_EQ(drives->childCount(), 4);  // two arrived, one is added
  EXPECT_EQ(AsFolderNode(drives->child(1))->name, a);
  // The second call adds z-share at the end. A remote volume shows its remote name in capitals.
  EXPECT_TRUE(Tree().RefreshDrives());
  EXPECT_EQ(AsFolderNode(drives->child(4))->text(0), QFile::decodeName(z) + "   //NAS/PHOTOS");
  // With nothing left to change, the call returns false.
  EXPECT_FALSE(Tree().RefreshDrives());

  // A new label shows as the old drive leaving and a new one arriving.
  volumes_.volumes[2].label = "Archive";
  // volumes_.volumes[2], relabelled above, is the disk, third in the fixture's list. MountsChanged
  // is expected to apply all three differences.
  volumes_.Remove(a);
  volumes_.Remove(z);
  Tree().MountsChanged();
  EXPECT_EQ(ChildTexts(drives), (Texts{"/   [SYSTEM]", QFile::decodeName(Disk()) + "   [ARCHIVE]",
                                       QFile::decodeName(Stick()) + "   [GENERIC FLASH DISK]"}));
}

TEST_F(NavigationTest, AVolumeRemovedWhileShownTakesItsNodesAlong) {
  for (int i = 0; i < 30; ++i) scratch_.MakeFolder("stick/Photos/f" + QByteArray::number(i) + "/x");
  Tree().setListingSlice(0);
  // With a slice of 0, selecting Photos leaves the sub-folder tests of its 30 children queued.
  ASSERT_TRUE(Tree().SelectPath(Stick() + "/Photos"));
  EXPECT_TRUE(Tree().isListingPending());  // sub-folder tests still waiting
  changes_.clear();
  volumes_.Remove(Stick());
  ASSERT_TRUE(Tree().RefreshDrives());
  EXPECT_EQ(DriveNode(Stick()), nullptr);
  // Removing the drive under the selection moves the selection to Local Drives with a single
  // Change.
  EXPECT_EQ(Tree().Selected()->text(0), "Local Drives");
  EXPECT_EQ(changes_.size(), 1u);
  FinishListing();  // the forgotten nodes are not touched
}

TEST_F(NavigationTest, EditingALabelRenamesTheFolder) {
  scratch_.MakeFolder("disk/Old/inner");
  scratch_.MakeFolder("disk/Taken");
  scratch_.MakeFolder("disk/bad\xff");
  FolderNode* disk = DriveNode(Disk());
  Tree().OpenNode(disk);
  FolderNode* old = Child(disk, "Old");
  Tree().OpenNode(old);
  QSignalSpy renamed(&Tree(), &FolderTree::FolderRenamed);
  struct Case {
    QString text;
    bool renames;
  };
  // Refused: an existing sibling's name, a name with a slash, "." and "..", and an empty name.
  // None of them changes the label or the disk, and none emits FolderRenamed.
  const Case refused[] = {{"Taken", false}, {"a/b", false}, {".", false}, {"..", false}, {"", false}};
  for (const Case& c : refused) {
    Tree().OnFolderRenamed(old, c.text);
    EXPECT_EQ(old->text(0), "Old") << c.text.toStdString();
    EXPECT_TRUE(IsExistingFolder(Disk() + "/Old"));
  }
  EXPECT_EQ(renamed.count(), 0);

  // Quotes are allowed. The folder moves on disk, and children built under the old name report
  // paths under the new one.
  Tree().OnFolderRenamed(old, "New \"name\"");
  EXPECT_EQ(old->text(0), "New \"name\"");
  EXPECT_TRUE(IsExistingFolder(Disk() + "/New \"name\"/inner"));
  EXPECT_EQ(NodePath(Child(old, "inner")), Disk() + "/New \"name\"/inner");
  ASSERT_EQ(renamed.count(), 1);

  // The old name's bytes, not its shown text, find the folder on disk.
  FolderNode* bad = nullptr;
  // Found by name bytes, because Child compares shown text, which differs here.
  for (int i = 0; i < disk->childCount(); ++i)
    if (AsFolderNode(disk->child(i))->name == "bad\xff") bad = AsFolderNode(disk->child(i));
  ASSERT_NE(bad, nullptr);
  Tree().OnFolderRenamed(bad, "good");
  EXPECT_TRUE(IsExistingFolder(Disk() + "/good"));
  EXPECT_FALSE(IsExistingFolder(Disk() + "/bad\xff"));
}

TEST_F(NavigationTest, TheRenameCommandEditsInPlaceAndEnterCommits) {
  scratch_.MakeFolder("disk/Old");
  Tree().show();
  FolderNode* disk = DriveNode(Disk());
  Tree().OpenNode(disk);
  // The root refuses label editing.
  Tree().StartRename(Root(Tree()));
  EXPECT_FALSE(Tree().treeView()->isEditingLabel());  // the root keeps its label
  Tree().StartRename(Child(disk, "Old"));
  ASSERT_TRUE(Tree().treeView()->isEditingLabel());
  // The label editor is a QLineEdit placed in the viewport.
  auto* editor = Tree().treeView()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Renamed");
  QTest::keyClick(editor, Qt::Key_Return);  // the delegate commits on the next turn
  // QTRY_VERIFY keeps the event loop turning until the committed rename reaches the disk.
  QTRY_VERIFY(IsExistingFolder(Disk() + "/Renamed"));
  EXPECT_NE(Child(disk, "Renamed"), nullptr);
}

TEST_F(NavigationTest, ADragStartsAfterNinePixelsNotEight) {
  std::vector<QList<QByteArray>> drags;
  // The drag starter records the dragged paths instead of dragging, so no drag-and-drop loop runs.
  Tree().setDragStarter([&](const QList<QByteArray>& paths) { drags.push_back(paths); });
  Tree().show();
  QTreeWidgetItem* trips = Child(Root(Tree()), "Trips");
  const QPoint start = Tree().treeView()->visualItemRect(trips).center();
  QWidget* viewport = Tree().treeView()->viewport();
  auto move = [&](QPoint to) {
    // The move carries the left button as held but changes no button, as during a drag.
    QMouseEvent event(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
  EXPECT_EQ(Tree().Selected(), trips);
  // Trace: (8,0) and (-8,8) each stay within 8 pixels on both axes, even though the second is over
  // 11 pixels away in a straight line, so no drag starts. (0,9) then exceeds 8 on one axis and
  // starts one.
  move(start + QPoint(8, 0));
  move(start + QPoint(-8, 8));
  EXPECT_TRUE(drags.empty());
  move(start + QPoint(0, 9));
  ASSERT_EQ(drags.size(), 1u);
  // The drag carries the pressed node's folder path.
  EXPECT_EQ(drags[0], QList<QByteArray>{Desktop() + "/Trips"});
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 9));
}

TEST_F(NavigationTest, PositionsCountEveryNodeDepthFirst) {
  QTreeWidgetItem* root = Root(Tree());
  // Positions number nodes depth-first from the root at 0, so its first child, alpha, is 1.
  EXPECT_EQ(Tree().NodePosition(root), 0);
  EXPECT_EQ(Tree().NodeAtPosition(1), Child(root, "alpha"));
  QTreeWidgetItem* drives = Child(root, "Local Drives");
  // The round trip for the third drive shows NodeAtPosition undoing NodePosition. A position past
  // the last node gives nullptr.
  const int position = Tree().NodePosition(drives->child(2));
  EXPECT_EQ(Tree().NodeAtPosition(position), drives->child(2));
  EXPECT_EQ(Tree().NodeAtPosition(100000), nullptr);
}

TEST_F(NavigationTest, TheNetworkPlaceListsSharesAndGvfsMounts) {
  scratch_.MakeFolder("nas/Album");
  scratch_.MakeFolder("gvfs/smb-share:server=nas,share=photos/x");
  // A remote volume mounted at scratch/nas shows as "pics", the end of its remote name. A folder
  // under the gvfs directory given to the services shows by its folder name.
  volumes_.volumes.push_back(MakeVolume(scratch_ / "nas", DriveType::Remote, {}, "nas:/export/pics"));
  FolderNode* network = Child(Root(Tree()), "My Network Place");
  Tree().OpenNode(network);
  FinishListing();
  EXPECT_EQ(ChildTexts(network), (Texts{"pics", "smb-share:server=nas,share=photos"}));
  FolderNode* pics = Child(network, "pics");
  // The entry's path is the local mount point, and folders under it are NetworkEntry nodes.
  EXPECT_EQ(NodePath(pics), scratch_ / "nas");
  Tree().OpenNode(pics);
  EXPECT_EQ(NodePath(Child(pics, "Album")), scratch_ / "nas/Album");
  EXPECT_EQ(Child(pics, "Album")->kind, NodeKind::NetworkEntry);
}

}  // namespace
}  // namespace orvane::testing
