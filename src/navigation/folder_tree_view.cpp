/*
 * Connects the folder tree control to its FolderTree frame: mouse presses and left-button moves,
 * the context menu, drags and drops are handed to the frame, which decides what happens and which
 * drop action applies. FolderNameDelegate runs label edits and passes the typed name to the frame
 * instead of writing it into the item. The view keeps two pieces of state for itself: the row
 * painted as the drop target and the open label editor, which cancelLabelEdit closes.
 */
#include "navigation/folder_tree_view.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>

#include "navigation/folder_tree.h"
#include "navigation/uri_list.h"

namespace orvane {

// The view is the delegate's QObject parent, so the view deletes it.
FolderTreeView::FolderTreeView(FolderTree& frame) : QTreeWidget(&frame), frame_(frame) {
  setItemDelegate(new FolderNameDelegate(*this, frame));
}

// Both the old and the new row are repainted so the highlight moves without a stale mark; a null
// item clears it. A persistent index follows the row when rows move and becomes invalid once the
// row is removed.
void FolderTreeView::setDropHighlight(QTreeWidgetItem* item) {
  const QPersistentModelIndex old = highlight_;
  highlight_ = item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
  if (old.isValid()) viewport()->update(visualRect(old));
  if (highlight_.isValid()) viewport()->update(visualRect(highlight_));
}

QTreeWidgetItem* FolderTreeView::dropHighlight() const {
  return highlight_.isValid() ? itemFromIndex(highlight_) : nullptr;
}

// editor_ becomes null when the editor is destroyed. RevertModelCache closes without committing,
// so setModelData is not called and no rename runs.
void FolderTreeView::cancelLabelEdit() {
  if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

// The frame sees the press before the base class moves the current item.
void FolderTreeView::mousePressEvent(QMouseEvent* event) {
  frame_.OnTreeMouseDown(event->position().toPoint());
  QTreeWidget::mousePressEvent(event);
}

void FolderTreeView::mouseMoveEvent(QMouseEvent* event) {
  // With the left button held the pointer drags the selected folder; it does
  // not sweep the selection along.
  if (event->buttons() & Qt::LeftButton) {
    frame_.OnTreeMouseMove(event->position().toPoint());
    return;
  }
  QTreeWidget::mouseMoveEvent(event);
}

// A right-click on a row makes that row current first. On empty space the earlier current item,
// possibly null, is sent.
void FolderTreeView::contextMenuEvent(QContextMenuEvent* event) {
  if (QTreeWidgetItem* item = itemAt(event->pos())) setCurrentItem(item);
  emit frame_.ContextPopup(currentItem(), event->globalPos());
}

// Rejecting the enter also keeps move and drop events away: picker trees and data without paths
// never reach the frame.
void FolderTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (!frame_.acceptsDrops() || DroppedPaths(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

// The frame chooses the action for every position and modifier set; IgnoreAction refuses the drop
// at this spot.
void FolderTreeView::dragMoveEvent(QDragMoveEvent* event) {
  const Qt::DropAction action = frame_.OnDragOver(
      event->position().toPoint(), event->modifiers(), DroppedPaths(event->mimeData()));
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  event->accept();
}

void FolderTreeView::dragLeaveEvent(QDragLeaveEvent* event) {
  frame_.OnDragLeft();
  event->accept();
}

// The paths are read again from the dropped data rather than kept from the last move.
void FolderTreeView::dropEvent(QDropEvent* event) {
  const Qt::DropAction action = frame_.OnFilesDropped(DroppedPaths(event->mimeData()));
  if (action == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  event->accept();
}

FolderNameDelegate::FolderNameDelegate(FolderTreeView& view, FolderTree& frame)
    : QStyledItemDelegate(&view), view_(view), frame_(frame) {}

// Keeps the editor so cancelLabelEdit can close it later.
QWidget* FolderNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  view_.editor_ = editor;
  return editor;
}

// Nothing is written to the model here; only a line-edit editor is handled, and any other editor
// ends the edit without effect.
void FolderNameDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                      const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  // The label changes only when the folder was renamed.
  frame_.OnFolderRenamed(view_.itemFromIndex(index), line->text());
}

// The drop target row is drawn with the selected look, so it stands out while a drag hovers over
// it.
void FolderNameDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (view_.isDropHighlight(index)) option->state |= QStyle::State_Selected;
}

}  // namespace orvane
