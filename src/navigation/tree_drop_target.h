#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QTimer>

class QTreeWidgetItem;

namespace orvane {

class FolderTree;

// Files and folders dropped on the folder tree: the node under the pointer is
// highlighted, opens after the pointer rested on it, and takes the drop as a
// move within a volume and a copy across volumes (Ctrl copies, Shift moves).
class TreeDropTarget {
 public:
  explicit TreeDropTarget(FolderTree& frame);

  Qt::DropAction DragOver(const QPoint& position, Qt::KeyboardModifiers modifiers,
                          const QList<QByteArray>& paths);
  void Leave();
  Qt::DropAction Drop(const QList<QByteArray>& paths);

  void setHoverOpenDelay(int milliseconds) { hoverTimer_.setInterval(milliseconds); }

 private:
  void HoverElapsed();
  bool SameVolume(const QByteArray& a, const QByteArray& b) const;
  void AfterFolderDrop(QTreeWidgetItem* target, const QList<QByteArray>& paths, bool moved);

  FolderTree& frame_;
  QTimer hoverTimer_;
  Qt::DropAction chosen_ = Qt::IgnoreAction;
};

}  // namespace orvane
