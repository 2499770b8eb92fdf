#pragma once

#include <QByteArray>
#include <QTreeWidgetItem>
#include <memory>

namespace orvane {

class SubfolderProbe;

// What a node of the folder tree stands for.
enum class NodeKind {
  Root,          // "Desktop"
  Documents,     // "My Documents"
  LocalDrives,   // "Local Drives"
  NetworkPlace,  // "My Network Place"
  Drive,         // a mounted volume
  Folder,        // a folder below any of the above
  NetworkEntry,  // a share or GVfs mount, and the folders below it
  Placeholder,   // "[]": makes the expand button show before the folder is listed
};

// The record attached to a tree node.
struct NodeRecord {
  QByteArray ParseName;    // network entries: where the share is mounted; empty otherwise
  QByteArray Path;         // the full path the node stands for
  QByteArray BasePath;     // the Desktop folder, the documents folder or the mount point above
  int Level = 0;           // recorded when the node is made; nothing reads it
  bool ShellFolder = false;  // the node lists the network place instead of a folder
};

// A node of the folder tree. It owns its record, so the record goes with the node.
class FolderNode : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  FolderNode(NodeKind kind, const QString& text, QByteArray name = {});
  ~FolderNode() override;

  NodeKind kind;
  QByteArray name;  // the folder's own name as bytes; the text shows it decoded
  std::unique_ptr<NodeRecord> record;

  // Set while the node waits for its sub-folder test (the tree's probe).
  SubfolderProbe* probe = nullptr;
  bool probePending = false;
};

FolderNode* AsFolderNode(QTreeWidgetItem* item);
const FolderNode* AsFolderNode(const QTreeWidgetItem* item);

// 0 for the root, 1 for its children, and so on.
int NodeLevel(const QTreeWidgetItem* node);

// The path of the gallery location, which is not a folder.
inline const QByteArray kGalleryMarker = "<<gal>>";

// The path a tree node stands for: a folder, a mount point, the gallery
// marker, or empty for a node that stands for no folder.
QByteArray NodePath(const QTreeWidgetItem* node);

}  // namespace orvane
