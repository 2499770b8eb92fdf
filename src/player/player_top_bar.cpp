/*
 * Builds the player's top bar off-screen on black and then copies it to the painter.
 */
#include "player/player_top_bar.h"

#include <QImage>
#include <QPainter>

namespace orvane {

void PaintPlayerTopBar(QPainter& dest, const QImage& skin, int width) {
  QImage bar(width, kPlayerTopBarHeight, QImage::Format_RGB32);
  bar.fill(Qt::black);
  {
    QPainter p(&bar);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A width of 800 gives left 80; below 640 it is negative and the skin is cropped evenly on
    // both sides.
    const int left = (width - kPlayerTopBarWidth) / 2;
    if (width > kPlayerTopBarWidth) {
      // The left strip mirrored, the right one as it is.
      const QImage leftStrip = skin.copy(4, 0, 4, kPlayerTopBarHeight).mirrored(true, false);
      p.drawImage(QRect(0, 0, left, kPlayerTopBarHeight), leftStrip);
      // The skin's last 4 columns are stretched from 4 pixels inside its right edge to the
      // window's edge. For width 800 that is x 716 and width 84. The skin drawn next covers the
      // overlap.
      p.drawImage(QRect(left + kPlayerTopBarWidth - 4, 0, width - left - kPlayerTopBarWidth + 4, kPlayerTopBarHeight),
                  skin, QRect(skin.width() - 4, 0, 4, kPlayerTopBarHeight));
    }
    p.drawImage(QPoint(left, 0), skin, QRect(0, 0, kPlayerTopBarWidth, kPlayerTopBarHeight));
  }
  dest.drawImage(0, 0, bar);
}

}  // namespace orvane
