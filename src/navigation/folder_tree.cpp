/*
 * Shows the folder hierarchy as a tree of FolderNode items: a Desktop root holding its own
 * subfolders plus the fixed My Documents, Local Drives and My Network Place nodes. Children are
 * listed lazily. A node not yet listed carries a placeholder so it can be expanded, and expanding
 * replaces its non-fixed children with a fresh listing whose new nodes are handed to the
 * SubfolderProbe. ChangeBatch holds back the Change signal across multi-step edits and fires it
 * once at the end if the current node moved. In Browser mode the tree also renames in place, drags
 * folders out and takes drops, and renames are recorded in the journal.
 */
#include "navigation/folder_tree.h"

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QVBoxLayout>
#include <sys/stat.h>

#include "navigation/file_operation_journal.h"
#include "navigation/folder_tree_view.h"
#include "navigation/subfolder_probe.h"
#include "navigation/tree_drop_target.h"
#include "navigation/uri_list.h"
#include "platform/drive_naming.h"
#include "platform/file_copier.h"
#include "platform/folder_listing.h"
#include "platform/network_places.h"
#include "platform/path_helpers.h"
#include "platform/shell_folders.h"

namespace orvane {
namespace {

constexpr int kDragThreshold = 8;  // a drag starts once the pointer is further away than this
// The longest part of a drive's text kept after the mount point in its node label.
constexpr int kMaxDriveNodeRest = 64;

// Pre-order walk; a visit that returns false skips that node's children only, and its siblings are
// still visited.
void ForEachNode(QTreeWidgetItem* node, const std::function<bool(QTreeWidgetItem*)>& visit) {
  if (!visit(node)) return;
  for (int i = 0; i < node->childCount(); ++i) ForEachNode(node->child(i), visit);
}

// A node counts as inside itself.
bool IsInside(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
  for (const QTreeWidgetItem* p = node; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

// A dummy child that gives a node not yet listed an expand button; listing deletes it.
FolderNode* Placeholder() { return new FolderNode(NodeKind::Placeholder, QStringLiteral("[]")); }

int DriveImage(DriveType type) {
  switch (type) {
    case DriveType::Removable:
    case DriveType::RamDisk: return NodeImages::kRemovable;
    case DriveType::CdRom: return NodeImages::kOptical;
    case DriveType::Remote: return NodeImages::kNetwork;
    case DriveType::Fixed: break;
  }
  return NodeImages::kFixed;
}

}  // namespace

// With mount point "/mnt/data" and text "/mnt/data (Backup)", the rest " (Backup)" is upper-cased
// and cut to 64 characters, giving "/mnt/data   (BACKUP)".
QString DriveNodeText(const DriveEntry& entry) {
  const QString mount = QFile::decodeName(entry.mountPoint);
  return mount + QStringLiteral("  ") + entry.text.mid(mount.size()).toUpper().left(kMaxDriveNodeRest);
}

FolderTree::ChangeBatch::ChangeBatch(FolderTree& frame, Fire fire)
    : frame_(frame), fire_(fire), wasQuiet_(frame.quiet_) {
  QTreeWidgetItem* current = frame.Selected();
  // A persistent index, so the comparison still holds after rows are inserted or removed in
  // between.
  before_ = current ? QPersistentModelIndex(frame.tree_->indexFromItem(current)) : QPersistentModelIndex();
  frame.quiet_ = true;
}

FolderTree::ChangeBatch::~ChangeBatch() {
  frame_.quiet_ = wasQuiet_;
  // A nested batch leaves firing to the outermost one, and Fire::Never leaves it to the caller.
  if (wasQuiet_ || fire_ == Fire::Never) return;
  QTreeWidgetItem* current = frame_.Selected();
  const QModelIndex now = current ? frame_.tree_->indexFromItem(current) : QModelIndex();
  // Fires only when the current node differs from the one at the start, for example after a relist
  // moved the selection up to the parent.
  if (QModelIndex(before_) != now) emit frame_.Change(current);
}

FolderTree::FolderTree(NavigationServices& services, Mode mode, QWidget* parent)
    : QWidget(parent), services_(services), mode_(mode), tree_(new FolderTreeView(*this)),
      probe_(new SubfolderProbe(this)) {
  setObjectName(QStringLiteral("folderPane"));
  tree_->setObjectName(QStringLiteral("FolderTreeView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);

  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setIndentation(19);
  tree_->setRootIsDecorated(false);  // the root has no expand button
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setFont(QFont(QStringLiteral("Tahoma"), 8));
  tree_->viewport()->setCursor(Qt::PointingHandCursor);
  // The selection stays visible when the tree loses the focus.
  QPalette palette = tree_->palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  tree_->setPalette(palette);
  // Only the browser tree renames in place and accepts drops; the picker's tree is read-only.
  if (mode_ == Mode::Browser) {
    tree_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree_->setAcceptDrops(true);
    tree_->viewport()->setAcceptDrops(true);
    dropTarget_ = std::make_unique<TreeDropTarget>(*this);
  } else {
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }

  // Drags the paths as a URI list, offering copy or move with move as the default.
  dragStarter_ = [this](const QList<QByteArray>& paths) {
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/uri-list"), EncodeUriList(paths));
    auto* drag = new QDrag(tree_);
    drag->setMimeData(mime);
    drag->setPixmap(images_.at(NodeImages::kFolder).pixmap(16));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  };

  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
    // listing_ is set while OpenNode or Relist expand a node they have just listed, so the
    // expansion does not list it a second time.
    if (!listing_) OnNodeExpanding(node);
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { CurrentChanged(current); });
  connect(probe_, &SubfolderProbe::finished, this, &FolderTree::ListingFinished);
}

FolderTree::~FolderTree() {
  // The nodes go before the probe that may still wait for some of them.
  delete tree_;
}

QTreeWidgetItem* FolderTree::Selected() const { return tree_->currentItem(); }

void FolderTree::CurrentChanged(QTreeWidgetItem* current) {
  // Inside a ChangeBatch the signal is held back, and the batch decides at its end.
  if (!quiet_) emit Change(current);
}

// Emits even when the current node has not changed.
void FolderTree::FireChange() { emit Change(Selected()); }

bool FolderTree::isListingPending() const { return probe_->pending(); }

void FolderTree::setListingSlice(int milliseconds) { probe_->setSliceMilliseconds(milliseconds); }

void FolderTree::setHoverOpenDelay(int milliseconds) {
  if (dropTarget_) dropTarget_->setHoverOpenDelay(milliseconds);
}

FolderNode* FolderTree::FindKind(NodeKind kind) const {
  FolderNode* found = nullptr;
  for (int i = 0; i < tree_->topLevelItemCount() && !found; ++i) {
    // Descends only below nodes whose NodeLevel is under 1, so just the root and its direct
    // children are searched.
    ForEachNode(tree_->topLevelItem(i), [&](QTreeWidgetItem* item) {
      FolderNode* node = AsFolderNode(item);
      if (node && node->kind == kind) found = node;
      // Fixed locations sit at the top two levels only.
      return !found && NodeLevel(item) < 1;
    });
  }
  return found;
}

void FolderTree::BuildTree() {
  // One batch for the whole rebuild, so clearing and refilling fire at most one Change.
  ChangeBatch batch(*this);
  tree_->clear();
  desktop_ = services_.specialFolders.Desktop();
  documents_ = services_.specialFolders.Documents();
  auto icon = [this](int image) { return images_.at(image); };

  auto* root = new FolderNode(NodeKind::Root, QStringLiteral("Desktop"));
  root->setIcon(0, icon(NodeImages::kDesktop));
  root->record = std::make_unique<NodeRecord>(NodeRecord{{}, desktop_, desktop_, 0, false});
  tree_->addTopLevelItem(root);
  root->addChild(Placeholder());
  // Lists the desktop's subfolders now, so they come before the fixed nodes added below.
  OpenNode(root);

  auto* documents = new FolderNode(NodeKind::Documents, QStringLiteral("My Documents"));
  documents->setIcon(0, icon(NodeImages::kDocuments));
  documents->record = std::make_unique<NodeRecord>(NodeRecord{{}, documents_, documents_, 1, false});
  documents->addChild(Placeholder());
  root->addChild(documents);

  auto* drives = new FolderNode(NodeKind::LocalDrives, QStringLiteral("Local Drives"));
  drives->setIcon(0, icon(NodeImages::kFixed));
  root->addChild(drives);
  for (const DriveEntry& entry : ListDrives(services_.volumes)) drives->addChild(MakeDriveNode(entry));

  auto* network = new FolderNode(NodeKind::NetworkPlace, QStringLiteral("My Network Place"));
  network->setIcon(0, icon(NodeImages::kNetwork));
  // The true flag sends the listing of this node to ListNetworkPlace instead of the filesystem.
  network->record = std::make_unique<NodeRecord>(NodeRecord{{}, "My Network Place", {}, 1, true});
  network->addChild(Placeholder());
  root->addChild(network);

  // OnNodeExpanding ignores Local Drives, so this only expands it; its drive nodes were added
  // above.
  OpenNode(drives);
}

FolderNode* FolderTree::MakeDriveNode(const DriveEntry& entry) const {
  auto* node = new FolderNode(NodeKind::Drive, DriveNodeText(entry), entry.mountPoint);
  node->setIcon(0, images_.at(DriveImage(entry.type)));
  // Each drive starts unlisted, with a placeholder child.
  node->record = std::make_unique<NodeRecord>(NodeRecord{{}, entry.mountPoint, entry.mountPoint, 2, false});
  node->addChild(Placeholder());
  return node;
}

void FolderTree::SetExpandedQuietly(QTreeWidgetItem* node) {
  listing_ = true;
  node->setExpanded(true);
  listing_ = false;
}

// OpenNode lists a node only when it is not yet expanded; Relist lists it again even when it is
// already expanded.
void FolderTree::OpenNode(QTreeWidgetItem* node) {
  if (!node || node->isExpanded()) return;
  OnNodeExpanding(node);
  SetExpandedQuietly(node);
}

void FolderTree::Relist(QTreeWidgetItem* node) {
  if (!node) return;
  OnNodeExpanding(node);
  SetExpandedQuietly(node);
}

void FolderTree::OnNodeExpanding(QTreeWidgetItem* item) {
  FolderNode* node = AsFolderNode(item);
  // The drive nodes under Local Drives are kept up to date by RefreshDrives, never by a listing.
  if (!node || node->kind == NodeKind::LocalDrives) return;
  ChangeBatch batch(*this);
  // A probe still waiting on this node is told to forget it before its children go.
  if (node->probePending) probe_->Forget(node);
  // A selection among the children that go moves up to the node.
  if (QTreeWidgetItem* current = Selected(); current && current != node && IsInside(current, node))
    tree_->setCurrentItem(node);
  // Runs backwards, so takeChild leaves the indices still to visit unchanged.
  for (int i = node->childCount() - 1; i >= 0; --i) {
    const FolderNode* child = AsFolderNode(node->child(i));
    // Under the root the three fixed nodes stay; only desktop folders and the placeholder go.
    const bool fixed = node->kind == NodeKind::Root && child &&
                       (child->kind == NodeKind::Documents || child->kind == NodeKind::LocalDrives ||
                        child->kind == NodeKind::NetworkPlace);
    if (!fixed) delete node->takeChild(i);
  }
  // A node without a record is left without children.
  if (!node->record) return;
  if (node->record->ShellFolder)
    ListNetworkPlace(node);
  else
    ListFolders(node);
}

FolderNode* FolderTree::AddFolderChild(FolderNode* parent, const QByteArray& name, int level) {
  const bool network = parent->kind == NodeKind::NetworkEntry;
  auto* child = new FolderNode(network ? NodeKind::NetworkEntry : NodeKind::Folder,
                               QFile::decodeName(name), name);
  int image = NodeImages::kFolder, selected = NodeImages::kFolderOpen;
  if (parent->record) {
    const NodeRecord& rec = *parent->record;
    child->record = std::make_unique<NodeRecord>(
        NodeRecord{network ? JoinPath(rec.Path, name) : QByteArray(), JoinPath(rec.Path, name),
                 rec.BasePath, level, false});
    // Home icons go to folders at level 0 and to folders below the desktop or documents folder.
    if (level == 0 || rec.BasePath == desktop_ || rec.BasePath == documents_) {
      image = NodeImages::kHomeFolder;
      selected = NodeImages::kHomeFolderOpen;
    }
  }
  if (network) {
    image = NodeImages::kNetworkFolder;
    selected = NodeImages::kNetworkFolderOpen;
  }
  child->setIcon(0, images_.pair(image, selected));
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // Network entries never become editable.
  if (mode_ == Mode::Browser && !network) flags |= Qt::ItemIsEditable;
  child->setFlags(flags);
  return child;
}

void FolderTree::ListFolders(FolderNode* node) {
  // Listed and sorted once; the children go in with a single addChildren and are then queued on
  // the probe.
  std::vector<QByteArray> names = ListSubfolders(node->record->Path);
  SortFolderNames(names);
  const int level = NodeLevel(node);
  QList<QTreeWidgetItem*> items;
  std::vector<FolderNode*> children;
  items.reserve(static_cast<qsizetype>(names.size()));
  children.reserve(names.size());
  for (const QByteArray& name : names) {
    FolderNode* child = AddFolderChild(node, name, level);
    items.push_back(child);
    children.push_back(child);
  }
  node->addChildren(items);
  probe_->Add(children);
}

void FolderTree::ListNetworkPlace(FolderNode* node) {
  const int level = NodeLevel(node) + 1;
  QList<QTreeWidgetItem*> items;
  std::vector<FolderNode*> children;
  for (const NetworkPlace& place : ListNetworkPlaces(services_.volumes, services_.gvfsFolder)) {
    auto* child = new FolderNode(NodeKind::NetworkEntry, place.name, FileNameOf(place.path));
    child->record = std::make_unique<NodeRecord>(NodeRecord{place.path, place.path, {}, level, false});
    child->setIcon(0, images_.at(NodeImages::kNetwork));
    items.push_back(child);
    children.push_back(child);
  }
  node->addChildren(items);
  probe_->Add(children);
}

// Compares the drive nodes with a fresh ListDrives by mount point and label text, applies at most
// one insertion and one removal per call, and reports whether it changed anything. A drive
// relabelled at the same mount point differs in text, so in one call the new node is inserted and
// the old one, matched on both fields, is removed.
bool FolderTree::RefreshDrives() {
  FolderNode* drives = FindKind(NodeKind::LocalDrives);
  if (!drives) return false;
  struct Known {
    QByteArray mountPoint;
    QString text;
    bool operator==(const Known&) const = default;
  };
  std::vector<Known> before;
  for (int i = 0; i < drives->childCount(); ++i)
    if (const FolderNode* node = AsFolderNode(drives->child(i)))
      before.push_back({node->name, node->text(0)});
  const std::vector<DriveEntry> entries = ListDrives(services_.volumes);
  std::vector<Known> now;
  for (const DriveEntry& entry : entries) now.push_back({entry.mountPoint, DriveNodeText(entry)});

  ChangeBatch batch(*this);
  bool changed = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (std::find(before.begin(), before.end(), now[i]) != before.end()) continue;
    int at = 0;
    while (at < drives->childCount() && AsFolderNode(drives->child(at))->name <= now[i].mountPoint) ++at;
    drives->insertChild(at, MakeDriveNode(entries[i]));
    changed = true;
    break;
  }
  for (const Known& gone : before) {
    if (std::find(now.begin(), now.end(), gone) != now.end()) continue;
    for (int i = 0; i < drives->childCount(); ++i) {
      const FolderNode* node = AsFolderNode(drives->child(i));
      if (node->name == gone.mountPoint && node->text(0) == gone.text) {
        RemoveNode(drives->child(i));
        break;
      }
    }
    changed = true;
    break;
  }
  return changed;
}

void FolderTree::MountsChanged() {
  // Each round applies at most one insertion and one removal, so rounds repeat until nothing
  // changes, up to 64 of them.
  for (int round = 0; round < 64 && RefreshDrives(); ++round) {
  }
}

void FolderTree::RemoveNode(QTreeWidgetItem* node) {
  // Top-level nodes cannot be removed.
  if (!node || !node->parent()) return;
  ChangeBatch batch(*this);
  // A selection in the removed subtree moves to the parent first, inside the batch, so one Change
  // reports it.
  if (QTreeWidgetItem* current = Selected(); current && IsInside(current, node))
    tree_->setCurrentItem(node->parent());
  delete node;
}

// Opens each matched node so its children are listed, and returns the deepest node reached; a
// component with no match ends the walk there. Empty components from doubled or leading slashes
// are skipped.
FolderNode* FolderTree::WalkFrom(FolderNode* start, const QByteArray& relative) {
  FolderNode* node = start;
  OpenNode(node);
  for (const QByteArray& component : relative.split('/')) {
    if (component.isEmpty()) continue;
    FolderNode* match = nullptr;
    // Exact bytes first; a case-insensitive volume may spell the path otherwise.
    for (int pass = 0; pass < 2 && !match; ++pass) {
      for (int i = 0; i < node->childCount() && !match; ++i) {
        FolderNode* child = AsFolderNode(node->child(i));
        if (!child || child->name.isEmpty()) continue;
        const bool same = pass == 0 ? child->name == component
                                    : QString::compare(QFile::decodeName(child->name),
                                                       QFile::decodeName(component),
                                                       Qt::CaseInsensitive) == 0;
        if (same) match = child;
      }
    }
    if (!match) break;
    node = match;
    OpenNode(node);
  }
  return node;
}

bool FolderTree::SelectPath(const QByteArray& requested) {
  const QByteArray path = WithoutTrailingSeparator(requested);
  // Only existing folders on ready drives are selected; false leaves the tree as it was.
  if (path.isEmpty() || !DriveReady(services_.volumes, path) || !IsExistingFolder(path)) return false;
  FolderNode* root = FindKind(NodeKind::Root);
  if (!root) return false;
  ChangeBatch batch(*this);
  // Painting is off while nodes are listed and opened along the way.
  tree_->setUpdatesEnabled(false);
  // Gives the path below a base, without the separator: base "/" and "/home/u" give "home/u"; base
  // "/home/u" and "/home/u/Pics" give "Pics".
  auto below = [&](const QByteArray& base) { return path.mid(base == "/" ? 1 : base.size() + 1); };
  FolderNode* target = nullptr;
  if (path == desktop_) {
    target = root;
    OpenNode(root);
  } else if (IsPathInside(path, desktop_)) {
    target = WalkFrom(root, below(desktop_));
  } else if (FolderNode* documents = FindKind(NodeKind::Documents); documents && path == documents_) {
    target = documents;
  } else if (documents && IsPathInside(path, documents_)) {
    target = WalkFrom(documents, below(documents_));
  } else if (const auto volume = VolumeOfPath(services_.volumes.Volumes(), path)) {
    FolderNode* drives = FindKind(NodeKind::LocalDrives);
    for (int i = 0; drives && i < drives->childCount() && !target; ++i) {
      FolderNode* drive = AsFolderNode(drives->child(i));
      if (drive && drive->name == volume->mountPoint)
        target = WalkFrom(drive, below(volume->mountPoint));
    }
  }
  // When no start node matched, the root is selected and the result is still true.
  if (!target) target = root;
  tree_->setCurrentItem(target);
  tree_->setUpdatesEnabled(true);
  tree_->scrollToItem(target);
  return true;
}

// Searches only nodes already listed; the root and My Documents are skipped, so their own paths
// are never found here.
QTreeWidgetItem* FolderTree::FindLoadedNode(const QByteArray& path) const {
  QTreeWidgetItem* found = nullptr;
  for (int i = 0; i < tree_->topLevelItemCount() && !found; ++i) {
    ForEachNode(tree_->topLevelItem(i), [&](QTreeWidgetItem* item) {
      const FolderNode* node = AsFolderNode(item);
      if (node && node->kind != NodeKind::Root && node->kind != NodeKind::Documents &&
          node->record && node->record->Path == path)
        found = item;
      return !found;
    });
  }
  return found;
}

void FolderTree::StartRename(QTreeWidgetItem* node) {
  // Only non-top nodes flagged editable, which AddFolderChild sets on folders in browser mode.
  if (!node || !node->parent() || !(node->flags() & Qt::ItemIsEditable)) return;
  tree_->setCurrentItem(node);
  tree_->editItem(node);
}

void FolderTree::OnFolderRenamed(QTreeWidgetItem* item, const QString& text) {
  FolderNode* node = AsFolderNode(item);
  if (!node || node->kind != NodeKind::Folder || !node->parent()) return;
  const QByteArray parent = orvane::NodePath(node->parent());
  const QByteArray name = QFile::encodeName(text);
  // An unchanged name, an invalid name or a parent without a path ends the rename without touching
  // the disk.
  if (parent.isEmpty() || name == node->name || !IsValidComponentName(name)) return;
  const QByteArray oldPath = JoinPath(parent, node->name);
  const QByteArray newPath = JoinPath(parent, name);
  struct stat existing {}, renamed {};
  // Uses lstat, so a symlink at the new name also counts as taken.
  const bool taken = ::lstat(newPath.constData(), &existing) == 0;
  // On a case-blind volume "a" -> "A" finds the folder itself under the new name.
  const bool sameFolder = taken && ::lstat(oldPath.constData(), &renamed) == 0 &&
                          existing.st_dev == renamed.st_dev && existing.st_ino == renamed.st_ino;
  // A different entry already at the new name blocks the rename.
  if (taken && !sameFolder) return;
  // replace is true only for the case-only rename of the same folder.
  if (RenameEntry(oldPath, newPath, /*replace=*/sameFolder) != 0) return;
  node->name = name;
  node->setText(0, text);
  // Rewrites the stored path of the node and of every node below it: with oldPath "/d/a" and
  // newPath "/d/A", "/d/a/b" becomes "/d/A/b".
  ForEachNode(node, [&](QTreeWidgetItem* item2) {
    FolderNode* below = AsFolderNode(item2);
    if (below && below->record && IsPathInside(below->record->Path, oldPath))
      below->record->Path = newPath + below->record->Path.mid(oldPath.size());
    return true;
  });
  // A case-only rename of the same folder is not recorded for undo.
  if (services_.journal && !sameFolder) {
    FileOperationLog log;
    log.placed = {{oldPath, newPath}};
    services_.journal->Record(UndoableKind::Rename, std::move(log));
  }
  emit FolderRenamed(oldPath, newPath);
}

void FolderTree::OnTreeMouseDown(const QPoint& position) { pressPosition_ = position; }

void FolderTree::OnTreeMouseMove(const QPoint& position) {
  // pressPosition_ at x -1 means there is no press to drag from; it is reset once a drag starts,
  // so one press starts one drag.
  if (mode_ != Mode::Browser || pressPosition_.x() < 0 || !Selected()) return;
  // Pressed at (10,10), a move to (18,15) stays a click, while (19,10) starts a drag.
  if (std::abs(position.x() - pressPosition_.x()) <= kDragThreshold &&
      std::abs(position.y() - pressPosition_.y()) <= kDragThreshold)
    return;
  tree_->cancelLabelEdit();
  const QByteArray path = NodePath(Selected());
  pressPosition_ = {-1, -1};
  // A node whose path is empty or kGalleryMarker is not dragged.
  if (path.isEmpty() || path == kGalleryMarker) return;
  dragStarter_({path});
}

Qt::DropAction FolderTree::OnDragOver(const QPoint& position,
                                                 Qt::KeyboardModifiers modifiers,
                                                 const QList<QByteArray>& paths) {
  return dropTarget_ ? dropTarget_->DragOver(position, modifiers, paths) : Qt::IgnoreAction;
}

void FolderTree::OnDragLeft() {
  if (dropTarget_) dropTarget_->Leave();
}

Qt::DropAction FolderTree::OnFilesDropped(const QList<QByteArray>& paths) {
  return dropTarget_ ? dropTarget_->Drop(paths) : Qt::IgnoreAction;
}

// Gives the node's index in a pre-order count of every listed node, collapsed ones included, or -1
// when the node is absent; NodeAtPosition reverses it as long as the tree is unchanged.
int FolderTree::NodePosition(const QTreeWidgetItem* wanted) const {
  int position = 0, found = -1;
  for (int i = 0; i < tree_->topLevelItemCount() && found < 0; ++i) {
    ForEachNode(tree_->topLevelItem(i), [&](QTreeWidgetItem* item) {
      if (item == wanted) found = position;
      ++position;
      return found < 0;
    });
  }
  return found;
}

// Returns nullptr when the index is past the last node.
QTreeWidgetItem* FolderTree::NodeAtPosition(int wanted) const {
  int position = 0;
  QTreeWidgetItem* found = nullptr;
  for (int i = 0; i < tree_->topLevelItemCount() && !found; ++i) {
    ForEachNode(tree_->topLevelItem(i), [&](QTreeWidgetItem* item) {
      if (position++ == wanted) found = item;
      return !found;
    });
  }
  return found;
}

}  // namespace orvane
