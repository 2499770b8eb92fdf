#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace orvane {

class FolderTree;

// The tree control of the folder frame. It passes the mouse, the context menu,
// label edits and drags over it to its frame, and draws the drop target.
class FolderTreeView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit FolderTreeView(FolderTree& frame);

  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;

  void setDropHighlight(QTreeWidgetItem* item);
  QTreeWidgetItem* dropHighlight() const;
  bool isDropHighlight(const QModelIndex& index) const { return index == highlight_; }

  bool isEditingLabel() const { return state() == EditingState; }
  // Ends a label edit without renaming anything.
  void cancelLabelEdit();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class FolderNameDelegate;

  FolderTree& frame_;
  QPersistentModelIndex highlight_;
  QPointer<QWidget> editor_;
};

// Edits a folder's label; the frame decides whether the rename happens.
class FolderNameDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  FolderNameDelegate(FolderTreeView& view, FolderTree& frame);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  FolderTreeView& view_;
  FolderTree& frame_;
};

}  // namespace orvane
