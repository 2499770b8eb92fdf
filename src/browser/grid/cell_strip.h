#pragma once

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

#include "browser/file_list/file_list.h"
#include "browser/thumbnail_cache/thumbnail_buffer.h"

class QPainter;

namespace orvane {

class CellRenderer;
class DrawingSurfaces;

// What the strip renders from: the list, the thumbnail buffer and the
// renderer with the panes' look.
struct StripSource {
  const FileList& list;
  const ThumbnailBuffer* buffer;
  const CellRenderer& renderer;
  bool finished = false;  // the worker is done: missing thumbnails will not come
};

// One pane's row of pre-rendered cells, one cell high: strip cell k holds
// list item (row - 2) × columns + k, so two spare rows lie above and below
// the visible ones. Scrolling by one row moves the strip's origin by a row
// of cells instead of moving pixels, and renders only the row that came in.
class CellStrip {
 public:
  CellStrip(DrawingSurfaces& surfaces, int index) : surfaces_(surfaces), index_(index) {}

  // Releases the surface and forgets the capacity (a folder change).
  void Reset();
  // Releases the surface only; the capacity stays.
  void Release();

  int& capacity() { return capacity_; }
  bool exists() const { return exists_; }
  int row() const { return row_; }
  void setRow(int row) { row_ = row; }

  // A fresh surface for `capacity` cells in the renderer's colours and font,
  // every cell rendered for first visible row `row`. No surface when there
  // are no thumbnails yet.
  void Rebuild(int row, int columns, const StripSource& source);
  // Renders strip cells [from, to) for first visible row `row`.
  void RenderCells(int from, int to, int row, int columns, const StripSource& source);
  // Moves the contents by `cells` cells: positive when scrolled down.
  void Shift(int cells);

  // Where strip cell k lies on the surface, and where its picture was drawn
  // (relative to the cell) when it has one.
  QRect CellRect(int k) const;
  const std::optional<QRect>& PictureOf(int k) const;
  const QImage& image() const;

 private:
  int SlotOf(int k) const;

  DrawingSurfaces& surfaces_;
  int index_;
  int capacity_ = 0;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int origin_ = 0;  // the surface slot of strip cell 0
  int row_ = 0;
  bool exists_ = false;
  QPainter* painter_ = nullptr;  // the text surface's painter, alive while the surface is
  std::vector<std::optional<QRect>> pictures_;  // by slot
};

}  // namespace orvane
