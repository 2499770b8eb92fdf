#pragma once

#include <QImage>
#include <QPalette>
#include <QRect>

#include <cstdint>
#include <optional>
#include <span>

#include "browser/file_list/file_list.h"
#include "browser/grid/grid_appearance.h"

class QPainter;

namespace orvane {

// Draws one thumbnail cell: the picture decoded from its buffer bytes, the
// captions, the frames, the grip, the corner mark and, for media files, the
// play and stop buttons. Bytes that do not decode give a "no picture" cell
// with its captions.
class CellRenderer {
 public:
  CellRenderer();

  void setAppearance(const GridAppearance& appearance);
  const GridAppearance& appearance() const { return appearance_; }

  // Renders the cell at `cell`; returns where its picture was drawn
  // (relative to the cell), or nothing when no picture was drawn. With
  // `finished` no more thumbnails are coming, so a cell without bytes is one
  // whose picture did not decode.
  std::optional<QRect> Render(QPainter& painter, const QRect& cell, const FileRecord& record,
                              const PictureInfo& picture, std::span<const std::uint8_t> bytes,
                              bool finished = false) const;

  // The play and stop buttons of a media cell.
  void DrawMediaButtons(QPainter& painter, const QRect& cell) const;
  // The green mark of a tagged cell.
  void DrawTagMark(QPainter& painter, const QRect& cell) const;

 private:
  void DrawCaptions(QPainter& painter, const QRect& cell, const FileRecord& record, const PictureInfo& picture) const;
  void DrawNoPicture(QPainter& painter, const QRect& place) const;
  void DrawGrip(QPainter& painter, const QRect& cell) const;

  GridAppearance appearance_;
  QPalette palette_;
  QImage play_;
  QImage stop_;
};

}  // namespace orvane
