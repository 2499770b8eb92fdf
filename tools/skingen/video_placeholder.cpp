// Skin 800: the picture shown for a video whose first frame cannot be read:
// a film strip with a play sign.

#include <QLinearGradient>
#include <QPainter>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {

QImage DrawVideoPlaceholder() {
  QImage picture(320, 240, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient shade(0, 0, 0, 240);
  shade.setColorAt(0, QColor(0x2a, 0x32, 0x3d));
  shade.setColorAt(1, QColor(0x16, 0x1b, 0x21));
  p.fillRect(picture.rect(), shade);
  p.fillRect(QRect(0, 0, 320, 26), QColor(0x0d, 0x10, 0x14));
  p.fillRect(QRect(0, 214, 320, 26), QColor(0x0d, 0x10, 0x14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x56, 0x61, 0x6f));
  for (int x = 8; x < 320; x += 24) {
    p.drawRoundedRect(QRectF(x, 8, 12, 10), 2, 2);
    p.drawRoundedRect(QRectF(x, 222, 12, 10), 2, 2);
  }
  p.setBrush(QColor(255, 255, 255, 30));
  p.setPen(QPen(QColor(0xe2, 0xe8, 0xef), 4));
  p.drawEllipse(QPointF(160, 120), 44, 44);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe2, 0xe8, 0xef));
  p.drawPolygon(QPolygonF({{146, 96}, {186, 120}, {146, 144}}));
  return picture;
}

}  // namespace skingen
