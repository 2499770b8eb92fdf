// Skins 411 and 412: a small window in the horizontal and the vertical
// layout, shown by the layout menu.

#include <QPainter>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {

// Draws a 100 by 75 window with a title bar and a white folder tree whose lines are indented by
// turns. The area to the right is split about 3 to 2 between a dark preview and a thumbnail pane:
// side by side when `vertical` is set, stacked otherwise.
QImage DrawLayoutPicture(bool vertical) {
  namespace pal = palette;
  QImage picture(100, 75, QImage::Format_RGB32);
  picture.fill(pal::kMenu);
  QPainter p(&picture);
  const QRect window(4, 4, 92, 67);
  p.fillRect(window, pal::kFrame);
  p.fillRect(QRect(window.left(), window.top(), window.width(), 9), pal::kBarBottom.darker(106));
  p.fillRect(QRect(window.left() + 3, window.top() + 12, 18, window.height() - 15), Qt::white);
  for (int i = 0; i < 5; ++i) p.fillRect(QRect(window.left() + 6 + (i % 2) * 3, window.top() + 16 + i * 6, 10, 2), pal::kInkMuted);

  // `base` is everything right of the tree, 3 pixels in from the window's edges: 65 by 52.
  const QRect base(window.left() + 24, window.top() + 12, window.width() - 27, window.height() - 15);
  const QRect preview = vertical ? QRect(base.left(), base.top(), base.width() * 3 / 5 - 2, base.height())
                                 : QRect(base.left(), base.top(), base.width(), base.height() * 3 / 5 - 2);
  // The thumbnail pane starts 3 pixels past the preview, and its size makes it end exactly on
  // base's last pixel. For example, vertically the preview is 65 * 3 / 5 - 2 = 37 wide and the
  // thumbnails get 25.
  const QRect thumbs = vertical ? QRect(preview.right() + 3, base.top(), base.right() - preview.right() - 2, base.height())
                                : QRect(base.left(), preview.bottom() + 3, base.width(), base.bottom() - preview.bottom() - 2);
  p.fillRect(preview, QColor(0x22, 0x29, 0x32));
  // Antialiasing is on only for the mountain; it is turned off again so that the rectangle fills
  // stay pixel-exact.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kAccent.lighter(120));
  const QPointF c = QRectF(preview).center();
  p.drawPolygon(QPolygonF({{c.x() - 12, c.y() + 8}, {c.x() - 3, c.y() - 5}, {c.x() + 3, c.y() + 2}, {c.x() + 7, c.y() - 3},
                           {c.x() + 14, c.y() + 8}}));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(thumbs, Qt::white);
  const int cell = 9;
  // 7-pixel squares on a 9-pixel grid, inset 2 pixels; only cells that fit whole inside the pane
  // are drawn.
  for (int y = thumbs.top() + 2; y + cell - 2 <= thumbs.bottom(); y += cell)
    for (int x = thumbs.left() + 2; x + cell - 2 <= thumbs.right(); x += cell)
      p.fillRect(QRect(x, y, cell - 2, cell - 2), pal::kAccent.lighter(165));
  p.setPen(pal::kFrameEdge);
  p.setBrush(Qt::NoBrush);
  // With a 1-pixel pen and no antialiasing, drawRect covers one extra pixel to the right and
  // below, so the rectangle is shrunk by 1 to keep the frame on the window's own edge pixels.
  p.drawRect(window.adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace skingen
