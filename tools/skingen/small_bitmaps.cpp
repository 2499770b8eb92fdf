// Bitmaps 1001 and 1003: the small play and stop buttons of a video's
// thumbnail cell.

#include <QPainter>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

// The white fill first means the rounded rectangle's corners stay white in an image with no
// transparency. The rectangle at 0.5 with size 21 × 10 makes the 1-pixel pen cover columns 0 to 21
// and rows 0 to 10 exactly. Play draws a green triangle; stop draws a square in the danger colour.
QImage DrawCellButton(bool play) {
  namespace pal = palette;
  QImage picture(22, 11, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(pal::kFrameEdge, 1));
  p.setBrush(QColor(0xf1, 0xf4, 0xf8));
  p.drawRoundedRect(QRectF(0.5, 0.5, 21, 10), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  if (play) {
    p.setBrush(pal::kGreen);
    p.drawPolygon(QPolygonF({{8.5, 2.5}, {14.5, 5.5}, {8.5, 8.5}}));
  } else {
    p.setBrush(pal::kDanger);
    p.drawRect(QRectF(8.5, 3, 5, 5));
  }
  return picture;
}

}  // namespace

QImage DrawPlayBitmap() { return DrawCellButton(true); }
QImage DrawStopBitmap() { return DrawCellButton(false); }

}  // namespace skingen
