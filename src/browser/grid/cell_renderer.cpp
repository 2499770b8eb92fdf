/*
 * Paints one thumbnail cell onto a painter, usually a strip surface's painter. Render first fills
 * the cell with the background and decodes the thumbnail bytes. It then works out where the
 * picture goes and draws it: scaled, unscaled, or as a crossed-out frame. After that it adds the
 * captions, the frames, the grip, the corner mark and the media buttons. It returns the picture's
 * rectangle relative to the cell, so the caller can keep it per cell. The private helpers only
 * draw. They read the appearance and the palette set up by the constructor and setAppearance.
 */
#include "browser/grid/cell_renderer.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

#include "browser/grid/cell_captions.h"
#include "browser/grid/thumbnail_picture.h"
#include "browser/file_list/media_kinds.h"
#include "common/rounding.h"
#include "imaging/draw/stretch_quality.h"
#include "imaging/fit_size.h"
#include "platform/draw/draw_edge.h"
#include "skins/resource_bitmaps.h"
#include "skins/skin_resources.h"

namespace orvane {
namespace {

// It is also the size of the centred place when there are no bytes yet and scanning is not
// finished, so that place is a 32×32 square.
constexpr int kEmptyPicture = 32;  // the place kept for a thumbnail not made yet

}  // namespace

CellRenderer::CellRenderer()
    : palette_(QGuiApplication::palette()), play_(LoadResourceBitmap(kBitmapPlay)), stop_(LoadResourceBitmap(kBitmapStop)) {
  // The edge drawings take their highlight and shadow from this palette, not the system one, so
  // frames look the same on any theme; DrawGrip reuses the Shadow colour.
  palette_.setColor(QPalette::Light, Qt::white);
  palette_.setColor(QPalette::Shadow, QColor(64, 64, 64));
}

void CellRenderer::setAppearance(const GridAppearance& appearance) { appearance_ = appearance; }

std::optional<QRect> CellRenderer::Render(QPainter& painter, const QRect& cell, const FileRecord& record,
                                          const PictureInfo& picture, std::span<const std::uint8_t> bytes,
                                          bool finished) const {
  const ThumbGeometry& g = appearance_.geometry;
  painter.fillRect(cell, appearance_.back);
  QImage image = DecodeThumbnailBytes(bytes);
  // A picture counts as failed when bytes came but did not decode, or when scanning is finished
  // and there are still no bytes; empty bytes before the end mean "still coming" and nothing is
  // drawn.
  const bool undecodable = (!bytes.empty() || finished) && image.isNull();
  PictureSize fitted{kEmptyPicture, kEmptyPicture};
  if (!image.isNull()) fitted = FitSize(FitMode::kInside, image.width(), image.height(), g.ThumbWidth, g.ThumbHeight);
  // A failed picture takes the whole thumbnail box, so the crossed-out frame has the size of a
  // real thumbnail.
  if (undecodable) fitted = {g.ThumbWidth, g.ThumbHeight};
  // The picture is centred in the cell with halves rounded to even, e.g. CellWidth 100 and width
  // 79 give 10.5, which becomes 10.
  const int x = RoundHalfEven((g.CellWidth - fitted.width) / 2.0);
  // Caption height is taken off first, so the picture is centred in the part above the captions,
  // e.g. CellHeight 130, caption 30, height 80 give 10.
  const int y = RoundHalfEven((g.CellHeight - fitted.height - g.CaptionHeight) / 2.0);
  const QRect place(cell.left() + x, cell.top() + y, fitted.width, fitted.height);

  std::optional<QRect> drawn;
  if (!image.isNull()) {
    // A thumbnail already at its fitted size is copied as is, without any smoothing.
    if (image.size() == place.size()) {
      painter.drawImage(place.topLeft(), image);
    } else {
      // The stretch quality is set between save and restore so it does not carry over to the
      // captions and edges drawn next.
      painter.save();
      SetStretchQuality(painter);
      painter.drawImage(place, image);
      painter.restore();
    }
    // It is stored relative to the cell because the strip moves cells between slots.
    drawn = place.translated(-cell.topLeft());
  } else if (undecodable) {
    DrawNoPicture(painter, place);
  }

  // Caption areas of 12 pixels or less get no text.
  if (g.CaptionHeight > 12) DrawCaptions(painter, cell, record, picture);
  if (appearance_.showFrames) {
    DrawEdge(painter, cell, kEdgeRaised, kEdgeRect | kEdgeSoft, palette_);
    // The sunken frame sits 2 pixels outside the picture place; it is also drawn round the 32×32
    // place of a thumbnail not made yet.
    DrawEdge(painter, place.adjusted(-2, -2, 2, 2), kEdgeSunken, kEdgeRect | kEdgeSoft, palette_);
  }
  DrawGrip(painter, cell);
  // A 10×10 raised mark ends 2 pixels in from the cell's right and bottom edges, since right()+1
  // is the first pixel past the cell.
  DrawEdge(painter, QRect(cell.right() + 1 - 12, cell.bottom() + 1 - 12, 10, 10), kEdgeRaised,
           kEdgeRight | kEdgeBottom, palette_);
  if (IsMediaFileName(record.Name)) DrawMediaButtons(painter, cell);
  return drawn;
}

void CellRenderer::DrawCaptions(QPainter& painter, const QRect& cell, const FileRecord& record,
                                const PictureInfo& picture) const {
  const ThumbGeometry& g = appearance_.geometry;
  // The metrics come from the painter's font, which for a strip is the font the surface was made
  // with.
  const QFontMetrics metrics(painter.font());
  painter.save();
  painter.setPen(appearance_.text);
  // The text band is inset 2 pixels each side and clipped, so long caption lines cannot spill into
  // the neighbouring cells.
  const QRect band(cell.left() + 2, cell.top(), cell.width() - 4, cell.height());
  painter.setClipRect(band);
  // The first caption line starts 1 pixel below the frame and thumbnail area.
  int top = cell.top() + g.FrameHeight + g.ThumbHeight + 1;
  for (const QString& text : CaptionTexts(record, picture, appearance_.captions, g.CellWidth, metrics)) {
    painter.drawText(QRect(band.left(), top, band.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    // Each following line moves down one pixel less than the font height, so the lines overlap by
    // a pixel.
    top += metrics.height() - 1;
  }
  painter.restore();
}

void CellRenderer::DrawNoPicture(QPainter& painter, const QRect& place) const {
  // A picture that will not decode shows as a crossed-out frame, so it is
  // not mistaken for one still being made.
  painter.save();
  QColor line = appearance_.text;
  // A half-transparent text colour keeps the mark fainter than the captions.
  line.setAlpha(110);
  painter.setPen(QPen(line, 1, Qt::DashLine));
  // The rectangle is shrunk by one so the 1-pixel pen stays inside the place.
  painter.drawRect(place.adjusted(0, 0, -1, -1));
  painter.setPen(QPen(line, 1));
  // The cross is at most 24 pixels and never larger than the place itself.
  const int size = std::min({place.width(), place.height(), 24});
  const QRect mark(place.center().x() - size / 2, place.center().y() - size / 2, size, size);
  painter.drawLine(mark.topLeft(), mark.bottomRight());
  painter.drawLine(mark.topRight(), mark.bottomLeft());
  painter.restore();
}

// Draws a 3×3 grid of dots in the bottom-left corner, starting 3 pixels from the left and 9 pixels
// up, one every 3 pixels. Each dot is 2×2, white on the left half and shadow-coloured on the
// right, so it looks embossed.
void CellRenderer::DrawGrip(QPainter& painter, const QRect& cell) const {
  const QColor dark = palette_.color(QPalette::Shadow);
  const int bottom = cell.bottom() + 1;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int x = cell.left() + 3 + 3 * column;
      const int y = bottom - 9 + 3 * row;
      painter.setPen(Qt::white);
      painter.drawPoint(x, y);
      painter.drawPoint(x, y + 1);
      painter.setPen(dark);
      painter.drawPoint(x + 1, y);
      painter.drawPoint(x + 1, y + 1);
    }
  }
}

void CellRenderer::DrawMediaButtons(QPainter& painter, const QRect& cell) const {
  const int centre = cell.left() + cell.width() / 2;
  // The buttons sit 13 pixels above the cell's bottom edge: play ends 2 pixels left of centre if
  // it is 24 wide, and stop begins 2 pixels right of it.
  const int y = cell.bottom() + 1 - 13;
  painter.drawImage(centre - 26, y, play_);
  painter.drawImage(centre + 2, y, stop_);
}

void CellRenderer::DrawTagMark(QPainter& painter, const QRect& cell) const {
  const ThumbGeometry& g = appearance_.geometry;
  // The mark spans from the frame width to 16 pixels across, and from 1 pixel down to the frame
  // height.
  const QRect mark(QPoint(cell.left() + g.FrameWidth, cell.top() + 1), QPoint(cell.left() + 16, cell.top() + g.FrameHeight));
  painter.fillRect(mark, QColor(0, 200, 0));
  DrawEdge(painter, mark, kEdgeSunken, kEdgeRect | kEdgeSoft, palette_);
}

}  // namespace orvane
