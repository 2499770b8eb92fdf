/*
 * Docks widgets to the sides of an area in a fixed side order, then gives every client widget the
 * rectangle that is left over. Each entry owns its layout item and records a side and an extent.
 * The setters change these values and call invalidate, so Qt later calls setGeometry, which
 * forwards the area to layOut. The minimum size and the size hint are both the sum of the visible
 * side extents, so the client area can shrink to zero.
 */
#include "shell/window/align_layout.h"

#include <QWidget>
#include <algorithm>

namespace orvane {

AlignLayout::AlignLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

AlignLayout::~AlignLayout() {
  // Entries own their items, including items given through addItem; takeAt hands ownership back by
  // removing the entry.
  for (Entry& entry : entries_) delete entry.item;
}

void AlignLayout::addWidget(QWidget* widget, Side side, int extent) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), side, extent});
  invalidate();
}

// Items that arrive through Qt's own calls get side None, so layOut never moves them.
void AlignLayout::addItem(QLayoutItem* item) { entries_.push_back({item, Side::None, 0}); }

AlignLayout::Entry* AlignLayout::find(const QWidget* widget) {
  for (Entry& entry : entries_)
    if (entry.item->widget() == widget) return &entry;
  return nullptr;
}

const AlignLayout::Entry* AlignLayout::find(const QWidget* widget) const {
  // Reuses the non-const search; the entry is only read through the returned pointer.
  return const_cast<AlignLayout*>(this)->find(widget);
}

void AlignLayout::setSide(QWidget* widget, Side side) {
  // A widget that is not in the layout is ignored, and an unchanged side skips the relayout.
  if (Entry* entry = find(widget); entry && entry->side != side) {
    entry->side = side;
    invalidate();
  }
}

AlignLayout::Side AlignLayout::side(const QWidget* widget) const {
  const Entry* entry = find(widget);
  // A widget that is not in the layout reads as None, just as extent reads as 0.
  return entry ? entry->side : Side::None;
}

void AlignLayout::setExtent(QWidget* widget, int extent) {
  if (Entry* entry = find(widget); entry && entry->extent != extent) {
    entry->extent = extent;
    invalidate();
  }
}

int AlignLayout::extent(const QWidget* widget) const {
  const Entry* entry = find(widget);
  return entry ? entry->extent : 0;
}

QLayoutItem* AlignLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* AlignLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

int AlignLayout::count() const { return static_cast<int>(entries_.size()); }

QSize AlignLayout::sizeHint() const { return minimumSize(); }

// The sides' extents; the client can shrink to nothing.
QSize AlignLayout::minimumSize() const {
  int width = 0, height = 0;
  for (const Entry& entry : entries_) {
    if (entry.item->isEmpty()) continue;
    // Example: a Top of 30, a Left of 250 and a Left of 6 give 256 by 30; Client and None entries
    // add nothing.
    if (entry.side == Side::Left || entry.side == Side::Right) width += entry.extent;
    if (entry.side == Side::Top || entry.side == Side::Bottom) height += entry.extent;
  }
  return {width, height};
}

void AlignLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  layOut(rect);
}

void AlignLayout::layOut(const QRect& area) {
  int left = area.left(), top = area.top();
  int right = area.left() + area.width(), bottom = area.top() + area.height();  // exclusive
  const Side order[] = {Side::Top, Side::Bottom, Side::Left, Side::Right};
  for (const Side side : order) {
    for (const Entry& entry : entries_) {
      if (entry.side != side || entry.item->isEmpty()) continue;
      // A negative extent counts as 0, and w and h are clamped, so a crowded area yields empty
      // rectangles instead of negative ones.
      const int e = std::max(entry.extent, 0);
      const int w = std::max(right - left, 0), h = std::max(bottom - top, 0);
      QRect place;
      switch (side) {
        case Side::Top: place = QRect(left, top, w, e); top += e; break;
        // Example: with an area 400 high starting at 0, a Bottom of 100 is placed at y 300, and
        // the bottom edge moves up to 300 for the entries after it.
        case Side::Bottom: place = QRect(left, bottom - e, w, e); bottom -= e; break;
        case Side::Left: place = QRect(left, top, e, h); left += e; break;
        case Side::Right: place = QRect(right - e, top, e, h); right -= e; break;
        default: break;
      }
      entry.item->widget()->setGeometry(place);
    }
  }
  // Whatever the sides leave becomes the client rectangle; when there are several client widgets,
  // they all get the same rectangle.
  const QRect client(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
  for (const Entry& entry : entries_)
    if (entry.side == Side::Client && !entry.item->isEmpty()) entry.item->widget()->setGeometry(client);
}

}  // namespace orvane
