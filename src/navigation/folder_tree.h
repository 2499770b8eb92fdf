#pragma once

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "navigation/navigation_services.h"
#include "navigation/node_images.h"
#include "navigation/node_record.h"

class QTreeWidgetItem;

namespace orvane {

struct DriveEntry;
class SubfolderProbe;
class TreeDropTarget;
class FolderTreeView;

// The folder frame: the tree of locations (Desktop, documents, local drives,
// network place) whose folders are listed only when a node is opened. The
// main window places one as its navigation pane, the folder picker another.
class FolderTree : public QWidget {
  Q_OBJECT
 public:
  enum class Mode {
    Browser,  // labels can be edited, folders dragged out and dropped on
    Picker,   // read-only
  };

  FolderTree(NavigationServices& services, Mode mode, QWidget* parent = nullptr);
  ~FolderTree() override;

  FolderTreeView* treeView() const { return tree_; }
  NavigationServices& services() const { return services_; }
  const NodeImages& images() const { return images_; }

  // Clears the tree and builds the locations; lists the Desktop's folders.
  void BuildTree();

  // Brings the drives under "Local Drives" up to date, adding at most one and
  // removing at most one; true when it changed something.
  bool RefreshDrives();
  // Runs RefreshDrives until the drives are current: one change of the mount
  // table may bring several volumes.
  void MountsChanged();

  // Finds, opens and selects the node of a path; false (selection unchanged)
  // when the path's volume is not ready or the path is no existing folder.
  bool SelectPath(const QByteArray& path);

  QTreeWidgetItem* Selected() const;
  // The path of a node (empty for none).
  QByteArray NodePath(const QTreeWidgetItem* node) const { return orvane::NodePath(node); }

  // Opens a closed node, listing its children.
  void OpenNode(QTreeWidgetItem* node);
  // Lists a node's children anew and opens it.
  void Relist(QTreeWidgetItem* node);
  // The node among the loaded ones that stands for a path, or null.
  QTreeWidgetItem* FindLoadedNode(const QByteArray& path) const;
  // Removes a node and what is below it.
  void RemoveNode(QTreeWidgetItem* node);

  // Runs the tree's change event for the selected node (F5, after folder commands).
  void FireChange();

  // Starts editing a folder's label (the "Rename Folder" command).
  void StartRename(QTreeWidgetItem* node);

  // Positions count every node depth-first, placeholders and the children of
  // closed nodes included; the context menu keeps the acted-on node this way.
  int NodePosition(const QTreeWidgetItem* node) const;
  QTreeWidgetItem* NodeAtPosition(int position) const;

  // True while sub-folder tests of listed folders are still running.
  bool isListingPending() const;
  // The longest the tests may hold the event loop at a time.
  void setListingSlice(int milliseconds);

  // The drag of a folder out of the tree; tests put a recorder in.
  using DragStarter = std::function<void(const QList<QByteArray>& paths)>;
  void setDragStarter(DragStarter starter) { dragStarter_ = std::move(starter); }

  // Milliseconds a drag hovers over a closed node before it opens.
  void setHoverOpenDelay(int milliseconds);

  bool acceptsDrops() const { return mode_ == Mode::Browser; }

  // Events of FolderTreeView.
  void OnTreeMouseDown(const QPoint& position);
  void OnTreeMouseMove(const QPoint& position);
  void OnFolderRenamed(QTreeWidgetItem* node, const QString& text);
  Qt::DropAction OnDragOver(const QPoint& position, Qt::KeyboardModifiers modifiers,
                                          const QList<QByteArray>& paths);
  void OnDragLeft();
  Qt::DropAction OnFilesDropped(const QList<QByteArray>& paths);

  // Keeps the change event quiet while nodes are rebuilt and fires it once at
  // the end when the selection moved (or always, or never).
  class ChangeBatch {
   public:
    enum class Fire { IfMoved, Never };
    explicit ChangeBatch(FolderTree& frame, Fire fire = Fire::IfMoved);
    ~ChangeBatch();
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    FolderTree& frame_;
    Fire fire_;
    QPersistentModelIndex before_;
    bool wasQuiet_;
  };

 signals:
  // The selected node changed, or the change event was run again for it.
  void Change(QTreeWidgetItem* node);
  // The context menu is due over the tree, for the (now) selected node.
  void ContextPopup(QTreeWidgetItem* node, const QPoint& globalPosition);
  // A folder was renamed by editing its label.
  void FolderRenamed(const QByteArray& oldPath, const QByteArray& newPath);
  // Every listed folder knows whether it has sub-folders.
  void ListingFinished();

 private:
  void OnNodeExpanding(QTreeWidgetItem* node);
  void ListFolders(FolderNode* node);
  void ListNetworkPlace(FolderNode* node);
  FolderNode* AddFolderChild(FolderNode* parent, const QByteArray& name, int level);
  FolderNode* MakeDriveNode(const DriveEntry& entry) const;
  FolderNode* FindKind(NodeKind kind) const;
  FolderNode* WalkFrom(FolderNode* start, const QByteArray& relative);
  void SetExpandedQuietly(QTreeWidgetItem* node);
  void CurrentChanged(QTreeWidgetItem* current);

  NavigationServices& services_;
  Mode mode_;
  NodeImages images_;
  FolderTreeView* tree_;
  SubfolderProbe* probe_;
  std::unique_ptr<TreeDropTarget> dropTarget_;
  QByteArray desktop_;
  QByteArray documents_;
  QPoint pressPosition_{-1, -1};
  DragStarter dragStarter_;
  bool listing_ = false;  // expansion by our own code, already listed
  bool quiet_ = false;    // change events held back by a ChangeBatch
};

// The text of a drive node: mount point, two blanks, then the rest of the drive
// entry in upper case, at most 64 characters of it.
QString DriveNodeText(const DriveEntry& entry);

}  // namespace orvane
