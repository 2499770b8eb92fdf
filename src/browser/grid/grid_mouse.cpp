/*
 * Handles pointer input for the two grid panes. A press picks an item, then does one of three
 * things: it selects it, starts a file drag from the grip, or opens the menu from the corner.
 * Elsewhere it confines the pointer and records a drag start. Moves turn that start into a
 * temporary dragOffset. They also update the cursor and the name tooltip. Release folds the drag
 * into the clamped scroll offset and syncs pane 0's scroll bar. ItemAt maps pane points to list
 * items and is shared by hover, press and drop. ShowPictureCard draws the current file's card
 * image for the pane to show.
 */
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

#include "browser/file_list/file_selection.h"
#include "browser/folder_sequence.h"
#include "browser/grid/cell_captions.h"
#include "browser/grid/grid_paint_box.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "imaging/draw/draw_picture_card.h"

namespace orvane {

int ThumbnailGridPanel::ItemAt(int index, QPoint point) {
  const PaneLayout& layout = pane(index).layout;
  const ThumbGeometry& g = appearance().geometry;
  // Points left of the grid or right of the used width hit no item.
  if (layout.columns <= 0 || point.x() < 0 || point.x() >= layout.usedWidth) return -1;
  const int fromTop = point.y() - layout.scrollOffset;
  if (fromTop < 0 || fromTop >= layout.contentHeight) return -1;
  // e.g. cells of 100×130, 4 columns, offset −100, point (250, 300): fromTop 400 gives row 3,
  // column 2, so item 14.
  const int item = point.x() / g.CellWidth + (fromTop / g.CellHeight) * layout.columns;
  return item < sequence_.list().count() ? item : -1;
}

// The pointer may only move up and down, and only as far as the grid can be
// dragged before its top or bottom comes into view.
void ThumbnailGridPanel::ConfinePointer(int index, QPoint global) {
  const PaneLayout& layout = pane(index).layout;
  const int height = paintBox(index)->height();
  // The offset is 0 or negative, so the pointer may go up by the content still hidden below. With
  // content 1000, box 400, offset −200 and pointer 500, the top is 100. When the content fits,
  // there is no upward travel.
  const int top = layout.contentHeight > height ? global.y() - (layout.contentHeight - height) - layout.scrollOffset
                                                : global.y();
  // Moving down by −scrollOffset brings the offset back to 0; the extra pixel makes that limit
  // reachable.
  const int bottom = global.y() - layout.scrollOffset + 1;
  // The area is one pixel wide, which locks the pointer's x.
  QRect area(QPoint(global.x(), top), QPoint(global.x(), bottom));
  if (const QScreen* screen = QGuiApplication::screenAt(global)) {
    const QRect monitor = screen->geometry();
    // The limits are cut to the monitor under the pointer, if any.
    area.setTop(std::max(area.top(), monitor.top()));
    area.setBottom(std::min(area.bottom(), monitor.bottom()));
  }
  confinement_.Confine(area);
}

void ThumbnailGridPanel::PicThumbsMouseDown(int index, QMouseEvent* event) {
  const ThumbGeometry& g = appearance().geometry;
  // Clicks in a lower pane shorter than one thumbnail are ignored.
  if (index == 1 && lowerPane_->height() < g.ThumbHeight) return;
  CurrentPane = index;
  setFocus(Qt::MouseFocusReason);
  FileList& list = sequence_.list();
  if (list.empty() || !LayoutPaneAt(index)) return;
  const QPoint point = event->position().toPoint();
  const PaneLayout& layout = pane(index).layout;
  // Clicks below the content or right of the used width set no drag state.
  if (point.x() >= layout.usedWidth || point.y() - layout.scrollOffset >= layout.contentHeight) return;
  dragStartY_ = point.y();
  // dragStartY_ marks a press that may turn into a scroll-drag.
  lastY_ = 0;
  const int item = ItemAt(index, point);
  if (item < 0) return;
  pane(index).layout.focusItem = item;

  const HitZone zone = HitZoneAt(point.x(), point.y(), layout.scrollOffset, g.CellWidth, g.CellHeight);
  if (zone == HitZone::Grip || zone == HitZone::Corner) {
    // With two or more files selected the item is added, so grabbing a grip keeps the whole
    // selection for the drag.
    ActivateItem(item, true, CountSelected(list) < 2 ? SelectGesture::Plain : SelectGesture::Add);
    // The press is not a scroll-drag, so moves before release do not move the grid.
    dragStartY_ = -1;
    if (zone == HitZone::Grip && (event->buttons() & Qt::LeftButton)) DragFilesOut();
    if (zone == HitZone::Corner) host_.PopupFileMenu(event->globalPosition().toPoint());
    return;
  }

  ConfinePointer(index, event->globalPosition().toPoint());
  const Qt::KeyboardModifiers keys = event->modifiers();
  const bool ctrl = keys & Qt::ControlModifier;
  const bool shift = keys & Qt::ShiftModifier;
  // A plain press uses exactly the left or right button with no modifier held.
  const bool plain = (event->buttons() == Qt::LeftButton || event->buttons() == Qt::RightButton) &&
                     !(keys & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  CurrentPane = index;
  if (plain || ctrl) {
    ActivateItem(item, true, GestureOf(ctrl, false));
  } else if (shift) {
    SelectRangeTo(list, item);
    ActivateItem(item, true, SelectGesture::Add);
  }
  // A right press shows the card only after the item has been made current.
  if (event->button() == Qt::RightButton) {
    CurrentPane = index;
    ShowPictureCard();
  }
}

void ThumbnailGridPanel::PicThumbsMouseMove(int index, QMouseEvent* event) {
  const ThumbGeometry& g = appearance().geometry;
  if (index == 1 && lowerPane_->height() < g.ThumbHeight) return;
  CurrentPane = index;
  QPoint point = event->position().toPoint();
  Pane& p = pane(index);
  if (point.x() < 0 || point.x() >= p.layout.usedWidth) return;
  const bool keys = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // The confinement is lifted once buttons and modifiers are all released.
  if (event->buttons() == Qt::NoButton && !keys) confinement_.Release();
  UpdateNameHint(index, point);

  const HitZone zone = HitZoneAt(point.x(), point.y(), p.layout.scrollOffset, g.CellWidth, g.CellHeight);
  if (event->buttons() & Qt::LeftButton) {
    // A left drag that began on a grip starts the file drag, and dragStartY_ is −1 only then.
    if (zone == HitZone::Grip && dragStartY_ == -1) DragFilesOut();
    if (confinement_.active())
      point = paintBox(index)->mapFromGlobal(confinement_.Follow(event->globalPosition().toPoint()));
    lastY_ = point.y();
    if (dragStartY_ != -1) {
      // The drag lives in dragOffset until release, so scrollOffset still holds the position from
      // before the drag.
      p.layout.dragOffset = point.y() - dragStartY_;
      PaintPane(index);
    }
    return;
  }
  if (zone == HitZone::None) SetPaneCursor(index, 0);
  else if (zone == HitZone::Grip) SetPaneCursor(index, 1);
  else if (zone == HitZone::Corner) SetPaneCursor(index, 2);
}

void ThumbnailGridPanel::PicThumbsMouseUp(int index, QMouseEvent* event) {
  confinement_.Release();
  Pane& p = pane(index);
  if (event->button() == Qt::LeftButton) {
    const int dragged = p.layout.dragOffset;
    // The drag is folded in, then clamped to [−scrollMaximum, 0], e.g. maximum 600, offset −100,
    // drag −700 gives −800, then −600.
    p.layout.scrollOffset += dragged;
    p.layout.dragOffset = 0;
    if (const std::optional<LayoutOutcome> outcome = LayoutPaneAt(index))
      p.layout.scrollOffset = std::clamp(p.layout.scrollOffset, -outcome->scrollMaximum, 0);
    if (index == 0) {
      // Only pane 0 drives the scroll bar; the blocker stops setValue from emitting a change that
      // would scroll again.
      const QSignalBlocker quiet(scrollBar_);
      scrollBar_->setValue(-p.layout.scrollOffset);
    }
    if (dragged != 0) PaintPane(index);
    const ThumbGeometry& g = appearance().geometry;
    const QPoint point = event->position().toPoint();
    // Buttons are hit-tested after the clamp, against where the cell now lies.
    const HitZone zone = HitZoneAt(point.x(), point.y(), p.layout.scrollOffset, g.CellWidth, g.CellHeight);
    if (zone == HitZone::Play) host_.ResumeMedia();
    if (zone == HitZone::Stop) host_.StopMedia();
  }
  SetPaneCursor(index, 0);
  dragStartY_ = lastY_ = -1;
}

void ThumbnailGridPanel::SetPaneCursor(int index, int cursor) {
  int& shown = paneCursor_[Index(index)];
  // The cursor is set only when its index changes.
  if (shown == cursor) return;
  shown = cursor;
  paintBox(index)->setCursor(cursors_[static_cast<std::size_t>(cursor)]);
}

void ThumbnailGridPanel::UpdateNameHint(int index, QPoint point) {
  const ThumbGeometry& g = appearance().geometry;
  QWidget* box = paintBox(index);
  const int item = ItemAt(index, point);
  // Positions inside the cell: x from the cell's left, y from its top after scrolling.
  const int x = point.x() % g.CellWidth;
  const int y = (point.y() - pane(index).layout.scrollOffset) % g.CellHeight;
  QString hint;
  // The hint applies only over the caption area, 2 pixels inside the frame on each side, below the
  // thumbnail.
  if (item >= 0 && x >= g.FrameWidth + 2 && x <= g.CellWidth - g.FrameWidth - 2 && y >= g.ThumbHeight + g.FrameHeight) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(sequence_.list()[static_cast<std::size_t>(item)].Name));
    // Only names wider than the thumbnail get a tooltip; shorter ones are shown in full in the
    // caption.
    if (QFontMetrics(appearance().font).horizontalAdvance(name) > g.ThumbWidth) hint = name;
  }
  // An unchanged hint is left alone so the shown tooltip does not flicker.
  if (hint == box->toolTip()) return;
  box->setToolTip(hint);
  if (hint.isEmpty()) QToolTip::hideText();
}

void ThumbnailGridPanel::ShowPictureCard() {
  const CurrentFile& current = sequence_.current();
  const FileList& list = sequence_.list();
  // No card without a folder, a current file inside the list, and a hidden preview pane.
  if (sequence_.folder().empty() || current.none() || current.Index >= list.count() || !host_.PreviewPaneHidden())
    return;
  const int index = CurrentPane;
  QWidget* box = paintBox(index);
  // The card covers the whole box and starts transparent.
  QImage card(box->size(), QImage::Format_ARGB32_Premultiplied);
  card.fill(Qt::transparent);
  {
    QPainter painter(&card);
    painter.setFont(appearance().font);
    // The brush is left on the painter as its state when DrawPictureCard receives it.
    painter.setBrush(QBrush(QColor(90, 90, 90), Qt::Dense4Pattern));
    const std::string path = JoinPath(sequence_.folder(), list[static_cast<std::size_t>(current.Index)].Name);
    DrawPictureCard(path, current.Index, painter, card.rect(),
                    [&list](QPainter& p, int i, const QRect& rect) {
                      DrawCardInfo(p, list[static_cast<std::size_t>(i)], list.picture(static_cast<std::size_t>(i)), rect);
                    },
                    loadContext_);
  }
  pane(index).card = std::move(card);
  host_.PictureCardShown();
  // repaint draws at once instead of waiting for the event loop.
  box->repaint();
}

}  // namespace orvane
