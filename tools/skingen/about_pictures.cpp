// Skins 400 and 402: the About box, a light card whose top left stays plain
// for the version lines written over it.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "icons.h"
#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

namespace pal = palette;

// Every text in these pictures uses this typeface; the size is set in pixels, so the text keeps
// the same size in the image at any screen resolution.
QFont Font(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A photo print, turned, with a landscape on it.
void DrawPrint(QPainter& p, QPointF centre, double angle, QColor sky) {
  // The save and restore bracket the translate and rotate, so the caller's painter is back in
  // plain picture coordinates afterwards; without the restore the second print would be shifted
  // and turned on top of the first one's transform.
  p.save();
  p.translate(centre);
  p.rotate(angle);
  // The card is 124 by 92 and centred on the origin, so `centre` places its middle and `angle`
  // turns it about that middle.
  const QRectF card(-62, -46, 124, 92);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  // The shadow is the same rounded card moved 3 right and 4 down in translucent black. It is drawn
  // first, so the card hides all of it except a sliver along its lower right.
  p.drawRoundedRect(card.translated(3, 4), 4, 4);
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(0xc9, 0xd3, 0xdf), 1));
  p.drawRoundedRect(card, 4, 4);
  // Insetting the card by 7 on every side leaves a white border and a 110 by 78 photo.
  const QRectF photo = card.adjusted(7, 7, -7, -7);
  QLinearGradient air(photo.topLeft(), photo.bottomLeft());
  air.setColorAt(0, sky.lighter(140));
  air.setColorAt(1, sky);
  p.setPen(Qt::NoPen);
  p.fillRect(photo, air);
  p.setBrush(QColor(0xff, 0xd5, 0x6a));
  p.drawEllipse(QPointF(photo.left() + 26, photo.top() + 20), 9, 9);
  QPainterPath hills;
  // The hills run from the photo's bottom left over three peaks to the right edge 12 above the
  // bottom, then close along the bottom edge; the third point, 30 below the top, is the highest.
  hills.moveTo(photo.bottomLeft());
  hills.lineTo(photo.left() + 30, photo.top() + 38);
  hills.lineTo(photo.left() + 55, photo.top() + 60);
  hills.lineTo(photo.left() + 78, photo.top() + 30);
  hills.lineTo(photo.right(), photo.bottom() - 12);
  hills.lineTo(photo.bottomRight());
  hills.closeSubpath();
  p.setBrush(QColor(0x2f, 0x6f, 0x5a));
  p.drawPath(hills);
  p.restore();
}

}  // namespace

QImage DrawAboutPicture() {
  QImage picture(440, 300, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient ground(0, 0, 0, 300);
  ground.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
  ground.setColorAt(1, QColor(0xe2, 0xea, 0xf4));
  p.fillRect(picture.rect(), ground);

  // The sea runs from y 232 at the left to 218 at the right along one cubic curve, then closes
  // along the picture's bottom edge.
  QPainterPath wave;
  wave.moveTo(0, 232);
  wave.cubicTo(120, 200, 260, 270, 440, 218);
  wave.lineTo(440, 300);
  wave.lineTo(0, 300);
  wave.closeSubpath();
  QLinearGradient sea(0, 210, 0, 300);
  sea.setColorAt(0, pal::kAccent.lighter(150));
  sea.setColorAt(1, pal::kAccent);
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawPath(wave);

  // The second print is drawn later, so it lies over the first.
  DrawPrint(p, QPointF(330, 118), 9, QColor(0x6f, 0xa8, 0xe6));
  DrawPrint(p, QPointF(300, 132), -6, QColor(0x4f, 0x8f, 0xdc));

  p.setPen(pal::kInk);
  p.setFont(Font(40, true));
  p.drawText(QPointF(12, 150), QStringLiteral("Orvane"));
  // The name is measured with the same font, so "10" starts exactly where "Orvane" ends on the
  // shared baseline 150.
  const int nameWidth = QFontMetrics(Font(40, true)).horizontalAdvance(QStringLiteral("Orvane"));
  p.setPen(pal::kAccent);
  p.drawText(QPointF(12 + nameWidth, 150), QStringLiteral("10"));
  p.setPen(QColor(0x5a, 0x67, 0x78));
  p.setFont(Font(13, false));
  p.drawText(QPointF(14, 174), QStringLiteral("Pictures and media, at a glance"));
  return picture;
}

QImage DrawAboutFoot() {
  QImage picture(440, 40, QImage::Format_RGB32);
  QPainter p(&picture);
  p.fillRect(picture.rect(), pal::kAccent.darker(150));
  // A 1-pixel lighter line along the top edge of the darker strip.
  p.fillRect(QRect(0, 0, 440, 1), pal::kAccent.lighter(130));
  p.setPen(QColor(0xdc, 0xe7, 0xf6));
  p.setFont(Font(11, false));
  // Both texts share one rectangle from x 12 to 428: one is aligned left and the other right, so
  // they sit at opposite ends.
  p.drawText(QRect(12, 0, 416, 40), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvane10 picture browser"));
  p.drawText(QRect(12, 0, 416, 40), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Click to close"));
  return picture;
}

}  // namespace skingen
