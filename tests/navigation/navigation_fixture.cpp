/*
 * Builds the scratch machine the navigation tests run on, and the helpers that find nodes in the
 * tree. The constructor makes the folders and the fake volumes. Tree builds the widget on first
 * use and records its Change signals. FinishListing waits for the asynchronous sub-folder tests to
 * end.
 */
#include "navigation/navigation_fixture.h"

#include <stdlib.h>

#include <QSignalSpy>
#include <QTest>

namespace orvane::testing {

NavigationTest::NavigationTest()
    : specialFolders_([this](int kind) -> std::optional<QByteArray> {
        if (kind == kDesktopFolder) return Desktop();
        if (kind == kDocumentsFolder) return Documents();
        return std::nullopt;
      }),
      services_{volumes_, specialFolders_, prompts_, scratch_ / "gvfs", &watcher_, &listed_, &memory_} {
  for (const char* folder : {"desktop/Trips", "desktop/alpha", "documents/Letters", "stick", "disk",
                             "gvfs"})
    scratch_.MakeFolder(folder);
  // Deleted files go to a Trash of the machine's own, never the user's.
  ::setenv("XDG_DATA_HOME", (scratch_ / "data").constData(), 1);
  // The stick has no label but a model name, which the tree shows as GENERIC FLASH DISK.
  volumes_.volumes = {MakeVolume("/", DriveType::Fixed, "System"),
                      MakeVolume(Stick(), DriveType::Removable, {}, {}, "Generic Flash Disk"),
                      MakeVolume(Disk(), DriveType::Fixed, "Photos")};
}

FolderTree& NavigationTest::Tree() {
  if (!tree_) {
    // Built on first call only, so a test can change volumes_ or scratch_ beforehand.
    tree_ = std::make_unique<FolderTree>(services_, FolderTree::Mode::Browser);
    QObject::connect(tree_.get(), &FolderTree::Change,
                     [this](QTreeWidgetItem* node) { changes_.push_back(node); });
    tree_->resize(400, 600);
    tree_->BuildTree();
    // Waiting here means a test starts with every placeholder already in place.
    FinishListing();
  }
  return *tree_;
}

FolderNode* NavigationTest::Child(QTreeWidgetItem* parent, const QString& text) const {
  // A null parent gives nullptr, and the first child with matching text wins.
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (parent->child(i)->text(0) == text) return AsFolderNode(parent->child(i));
  return nullptr;
}

FolderNode* NavigationTest::DriveNode(const QByteArray& mountPoint) {
  QTreeWidgetItem* drives = Child(Tree().treeView()->topLevelItem(0), "Local Drives");
  // Matched by name, the mount-point bytes, not by the shown text that carries the label.
  for (int i = 0; drives && i < drives->childCount(); ++i)
    if (AsFolderNode(drives->child(i))->name == mountPoint) return AsFolderNode(drives->child(i));
  return nullptr;
}

std::vector<QString> NavigationTest::ChildTexts(QTreeWidgetItem* parent) const {
  std::vector<QString> texts;
  for (int i = 0; parent && i < parent->childCount(); ++i) texts.push_back(parent->child(i)->text(0));
  return texts;
}

void NavigationTest::FinishListing() {
  // Returns at once when nothing is pending, since ListingFinished would never come. Otherwise the
  // test fails after 10 seconds without the signal.
  if (!tree_ || !tree_->isListingPending()) return;
  QSignalSpy finished(tree_.get(), &FolderTree::ListingFinished);
  ASSERT_TRUE(finished.wait(10000));
}

}  // namespace orvane::testing
