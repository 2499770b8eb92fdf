/*
 * Decides and carries out drops of file paths on the folder tree. DragOver highlights the node
 * under the pointer, restarts the hover timer when that node changes, and stores the chosen action
 * in chosen_. Drop reads the highlighted node and that stored action, so it depends on a DragOver
 * having run first. The operation goes through the journaled file operation. Afterwards a folder
 * drop removes moved-away nodes and relists the target, and a file move records which file becomes
 * current in the source folder.
 */
#include "navigation/tree_drop_target.h"

#include <QTreeWidgetItem>

#include "settings/folder_memory.h"
#include "navigation/file_operation_journal.h"
#include "navigation/folder_tree.h"
#include "navigation/folder_tree_view.h"
#include "platform/drive_naming.h"
#include "platform/path_helpers.h"

namespace orvane {

TreeDropTarget::TreeDropTarget(FolderTree& frame) : frame_(frame) {
  hoverTimer_.setSingleShot(true);
  hoverTimer_.setInterval(2000);
  // The timer's context is the tree, so HoverElapsed runs on the tree's thread; with the default
  // 2000 ms, a node opens two seconds after the pointer settles on it.
  QObject::connect(&hoverTimer_, &QTimer::timeout, &frame, [this] { HoverElapsed(); });
}

bool TreeDropTarget::SameVolume(const QByteArray& a, const QByteArray& b) const {
  const std::vector<Volume> volumes = frame_.services().volumes.Volumes();
  const auto va = VolumeOfPath(volumes, a), vb = VolumeOfPath(volumes, b);
  return va && vb && va->mountPoint == vb->mountPoint;
}

Qt::DropAction TreeDropTarget::DragOver(const QPoint& position, Qt::KeyboardModifiers modifiers,
                                        const QList<QByteArray>& paths) {
  FolderTreeView* tree = frame_.treeView();
  QTreeWidgetItem* node = tree->itemAt(position);
  // Over empty space the last action and the previous highlight both stay.
  if (!node) return chosen_;
  // Only a change of node restarts the timer, so moving within one node does not delay its
  // opening.
  if (node != tree->dropHighlight()) {
    tree->setDropHighlight(node);
    hoverTimer_.start();
  }
  const QByteArray destination = frame_.NodePath(node);
  // Reset before the checks, so each early return refuses the drop.
  chosen_ = Qt::IgnoreAction;
  if (paths.isEmpty() || destination.isEmpty() || destination == kGalleryMarker) return chosen_;
  // A folder cannot go into itself or a folder below it.
  for (const QByteArray& path : paths)
    if (IsPathInside(destination, path)) return chosen_;
  // Only the first path decides the volume. For example, files from the target's volume with no
  // key held are moved and with Ctrl are copied; files from another volume are copied unless Shift
  // is held.
  if (SameVolume(destination, paths.front()))
    chosen_ = modifiers & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
  else
    chosen_ = modifiers & Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction;
  // Moving into the folder the files are in already would change nothing.
  if (chosen_ == Qt::MoveAction && WithoutTrailingSeparator(FolderOf(paths.front())) == destination)
    chosen_ = Qt::IgnoreAction;
  return chosen_;
}

void TreeDropTarget::HoverElapsed() {
  QTreeWidgetItem* node = frame_.treeView()->dropHighlight();
  // Only a collapsed node with children, real or placeholder, opens.
  if (node && !node->isExpanded() && node->childCount() > 0) frame_.OpenNode(node);
}

void TreeDropTarget::Leave() {
  hoverTimer_.stop();
  frame_.treeView()->setDropHighlight(nullptr);
}

Qt::DropAction TreeDropTarget::Drop(const QList<QByteArray>& paths) {
  QTreeWidgetItem* target = frame_.treeView()->dropHighlight();
  const Qt::DropAction action = chosen_;
  // Leave stops the hover timer and clears the highlight before any dialog or long operation runs;
  // chosen_ is kept.
  Leave();
  if (!target || paths.isEmpty() || action == Qt::IgnoreAction) return Qt::IgnoreAction;
  NavigationServices& services = frame_.services();
  const QByteArray destination = frame_.NodePath(target);
  const QByteArray sourceFolder = FolderOf(paths.front());
  // The file listed before the first dropped one, when they come from the shown folder.
  QByteArray previous;
  // Only when the first dropped item is a file from the folder currently selected in the tree.
  if (IsExistingFile(paths.front()) && services.listedFiles &&
      sourceFolder == frame_.NodePath(frame_.Selected())) {
    const int position = services.listedFiles->FindFileByName(FileNameOf(paths.front()));
    // A position of 0 or less leaves previous empty, because the first listed file has nothing
    // before it.
    if (position > 0) previous = services.listedFiles->FileNameAt(position - 1);
  }
  // Whether the drop is of folders is judged by the last path alone.
  const bool folderDrop = IsExistingFolder(paths.back());
  const bool move = action == Qt::MoveAction;
  // A folder move asks first, and a refusal drops nothing.
  if (move && folderDrop && !services.prompts.ConfirmFolderMove(&frame_, destination))
    return Qt::IgnoreAction;

  FileOperationRequest request;
  request.kind = move ? FileOpKind::Move : FileOpKind::Copy;
  request.sources.assign(paths.begin(), paths.end());
  request.destination = destination;
  // A copy gets a new name when the name is taken; a move does not.
  request.renameOnCollision = !move;
  // The watched folder is about to move away.
  if (move && folderDrop && services.watcher) {
    const QByteArray shown = frame_.NodePath(frame_.Selected());
    for (const QByteArray& path : paths)
      if (IsPathInside(shown, path)) services.watcher->StopWatching();
  }
  const Status<FileOpError> status = RunJournaledOperation(services, &frame_, request);

  // A folder drop updates the tree even after a failed operation. The source folder's current file
  // is set only after a successful file move, to the file listed before the first moved one.
  if (folderDrop) {
    AfterFolderDrop(target, paths, move);
  } else if (status && move && !previous.isEmpty() && services.folderMemory) {
    services.folderMemory->setCurrentFile(sourceFolder.toStdString(), previous.toStdString());
  }
  return action;
}

// The folders that left their place leave the tree; the target lists what it
// holds now. Only folders that are really gone are removed, so a folder
// dragged in from another program leaves the tree's selection alone.
void TreeDropTarget::AfterFolderDrop(QTreeWidgetItem* target, const QList<QByteArray>& paths,
                                     bool moved) {
  // The batch is held across the removals and the relist.
  FolderTree::ChangeBatch batch(frame_);
  if (moved) {
    for (const QByteArray& path : paths) {
      // A source folder that still exists was copied, or failed to move, so its node stays.
      if (IsExistingFolder(path)) continue;
      QTreeWidgetItem* node = frame_.FindLoadedNode(path);
      // The target is never removed, even when its path matches a source.
      if (node && node != target) frame_.RemoveNode(node);
    }
  }
  frame_.Relist(target);
}

}  // namespace orvane
