/*
 * Gives tree nodes their kind, byte name and owned record, turns a plain tree item into a
 * FolderNode by checking its item type, and works out the path a node stands for. A node still
 * queued with the sub-folder probe takes itself out of the probe when it is destroyed. NodePath
 * returns the recorded path for the top-level kinds and for recorded folders; any other folder
 * joins its parent's path with its own name, climbing the tree one level per call.
 */
#include "navigation/node_record.h"

#include "navigation/subfolder_probe.h"
#include "platform/path_helpers.h"

namespace orvane {

FolderNode::FolderNode(NodeKind nodeKind, const QString& text, QByteArray nodeName)
    : QTreeWidgetItem(kType), kind(nodeKind), name(std::move(nodeName)) {
  setText(0, text);
}

FolderNode::~FolderNode() {
  // The probe's queue may still hold this pointer; once it is out of the waiting set, the probe
  // skips it.
  if (probePending && probe) probe->Forget(this);
}

FolderNode* AsFolderNode(QTreeWidgetItem* item) {
  return item && item->type() == FolderNode::kType ? static_cast<FolderNode*>(item) : nullptr;
}

const FolderNode* AsFolderNode(const QTreeWidgetItem* item) {
  return item && item->type() == FolderNode::kType ? static_cast<const FolderNode*>(item)
                                                    : nullptr;
}

int NodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  // The walk starts at the parent, so a node with no parent, or a null node, is at level 0.
  for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

QByteArray NodePath(const QTreeWidgetItem* item) {
  const FolderNode* node = AsFolderNode(item);
  if (!node) return {};
  const QByteArray recorded = node->record ? node->record->Path : QByteArray();
  switch (node->kind) {
    case NodeKind::Root:
    case NodeKind::Documents:
    case NodeKind::Drive:  // the mount point; it cannot be read back from the text
    case NodeKind::NetworkEntry:
      return recorded;
    case NodeKind::LocalDrives:
    case NodeKind::NetworkPlace:
    case NodeKind::Placeholder:
      return {};
    case NodeKind::Folder:
      break;
  }
  const int level = NodeLevel(node);
  // A direct child of the root: the gallery entry gets the marker, and any other child gets its
  // recorded path.
  if (level == 1) return node->text(0) == QLatin1String("My Galleries") ? kGalleryMarker : recorded;
  if (!recorded.isEmpty()) return recorded;
  // An unrecorded folder deeper down borrows its parent's path, so a label or placeholder above
  // it, with an empty path, leaves it empty too.
  const QByteArray parent = NodePath(node->parent());
  return parent.isEmpty() ? QByteArray() : JoinPath(parent, node->name);
}

}  // namespace orvane
