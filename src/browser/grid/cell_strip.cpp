/*
 * Keeps one surface as a ring of cell slots for a pane. Rebuild makes the surface and renders
 * every cell. Shift then rotates the slot origin, so that after a scroll only the incoming cells
 * need RenderCells. The mapping from strip cell to surface slot goes through SlotOf. The drawing
 * positions, the stored picture rectangles and the painted pixels all agree on it. The capacity
 * must be set through capacity() before Rebuild, since a capacity of 0 leaves the strip without a
 * surface.
 */
#include "browser/grid/cell_strip.h"

#include <QPainter>

#include <algorithm>

#include "browser/grid/cell_renderer.h"
#include "imaging/draw/drawing_surfaces.h"

namespace orvane {

void CellStrip::Reset() {
  Release();
  // With capacity 0, Rebuild returns early until the owner sets a new capacity.
  capacity_ = 0;
}

void CellStrip::Release() {
  // The text surface is released only when this strip holds one.
  if (exists_) surfaces_.ReleaseText(index_);
  exists_ = false;
  painter_ = nullptr;
  origin_ = 0;
  pictures_.clear();
}

void CellStrip::Rebuild(int row, int columns, const StripSource& source) {
  Release();
  // Without a buffer or with an empty one, no surface is made, so RenderCells does nothing until a
  // later Rebuild.
  if (!source.buffer || source.buffer->size() == 0 || capacity_ <= 0) return;
  const GridAppearance& look = source.renderer.appearance();
  cellWidth_ = look.geometry.CellWidth;
  cellHeight_ = look.geometry.CellHeight;
  // The surface is one cell high and capacity cells wide, e.g. 20 cells of 100 pixels give
  // 2000×CellHeight.
  painter_ = &surfaces_.TextSurface(capacity_ * cellWidth_, cellHeight_, index_, look.back, look.font, look.text);
  // Every slot starts with no picture, and slots left blank keep that.
  pictures_.assign(static_cast<std::size_t>(capacity_), std::nullopt);
  exists_ = true;
  RenderCells(0, capacity_, row, columns, source);
  row_ = row;
}

void CellStrip::RenderCells(int from, int to, int row, int columns, const StripSource& source) {
  if (!exists_) return;
  // The strip starts two rows above the first visible one, e.g. row 5 with 4 columns gives item 12
  // for cell 0; at row 0 the first 8 cells fall before the list and are filled blank.
  const int first = (row - 2) * columns;
  // The requested range is clamped to the strip, so callers may pass cells outside it.
  for (int k = std::max(from, 0); k < std::min(to, capacity_); ++k) {
    const QRect cell = CellRect(k);
    std::optional<QRect>& picture = pictures_[static_cast<std::size_t>(SlotOf(k))];
    const int item = first + k;
    if (item < 0 || item >= source.list.count()) {
      painter_->fillRect(cell, source.renderer.appearance().back);
      picture.reset();
      continue;
    }
    const FileRecord& record = source.list[static_cast<std::size_t>(item)];
    std::shared_ptr<const ThumbCBuffer> entry;
    // Records with a negative thumbnail slot, or slots with no entry, render with empty bytes.
    if (source.buffer && record.ThumbSlot >= 0) entry = source.buffer->entry(static_cast<std::size_t>(record.ThumbSlot));
    picture = source.renderer.Render(*painter_, cell, record, source.list.picture(static_cast<std::size_t>(item)),
                                     entry ? entry->Bytes : std::span<const std::uint8_t>(), source.finished);
  }
}

void CellStrip::Shift(int cells) {
  if (capacity_ <= 0) return;
  // A double modulo keeps the origin non-negative for negative shifts, e.g. capacity 20, origin 2,
  // cells −4 gives 18.
  origin_ = ((origin_ + cells) % capacity_ + capacity_) % capacity_;
}

int CellStrip::SlotOf(int k) const { return capacity_ <= 0 ? 0 : ((origin_ + k) % capacity_ + capacity_) % capacity_; }

QRect CellStrip::CellRect(int k) const { return {SlotOf(k) * cellWidth_, 0, cellWidth_, cellHeight_}; }

const std::optional<QRect>& CellStrip::PictureOf(int k) const {
  // After Release the vector is empty, so every cell answers with this shared empty value.
  static const std::optional<QRect> none;
  const int slot = SlotOf(k);
  return slot < static_cast<int>(pictures_.size()) ? pictures_[static_cast<std::size_t>(slot)] : none;
}

const QImage& CellStrip::image() const { return surfaces_.TextImage(index_); }

}  // namespace orvane
