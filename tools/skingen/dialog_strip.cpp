// Skin 502: the strip along a dialog's left edge, shown from its bottom up:
// the product's name reads upwards above a small mark.

#include <QLinearGradient>
#include <QPainter>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {

QImage DrawDialogStrip() {
  namespace pal = palette;
  QImage strip(36, 600, QImage::Format_RGB32);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient fade(0, 0, 0, 600);
  fade.setColorAt(0, pal::kAccent.lighter(165));
  fade.setColorAt(0.55, pal::kAccent.lighter(115));
  fade.setColorAt(1, pal::kAccent.darker(135));
  p.fillRect(strip.rect(), fade);
  p.fillRect(QRect(35, 0, 1, 600), pal::kAccent.darker(160));

  // The mark: two overlapping prints.
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawRoundedRect(QRectF(7, 566, 16, 12), 2, 2);
  p.setBrush(QColor(255, 255, 255, 140));
  p.drawRoundedRect(QRectF(12, 572, 16, 12), 2, 2);

  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(17);
  font.setBold(true);
  p.setFont(font);
  p.translate(25, 552);
  p.rotate(-90);
  p.setPen(QColor(255, 255, 255, 235));
  p.drawText(QPointF(0, 0), QStringLiteral("Orvane10"));
  return strip;
}

}  // namespace skingen
