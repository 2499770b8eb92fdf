// The programs' icons for the desktop's hicolor theme: the browser's is a
// photo print with a blue frame, the player's the dark pod with a lit play sign.
// Both are drawn on a 256-unit canvas and scaled, so every size is drawn
// afresh rather than shrunk from a bitmap.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

QImage BlankIcon(int size, QPainter& p) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  p.begin(&icon);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 256.0, size / 256.0);
  return icon;
}

}  // namespace

QImage DrawBrowserIcon(int size) {
  QPainter p;
  QImage icon = BlankIcon(size, p);
  using namespace palette;
  // The frame: accent blue, light inner mount.
  QLinearGradient frame(0, 16, 0, 240);
  frame.setColorAt(0, kAccent.lighter(115));
  frame.setColorAt(1, kAccent.darker(115));
  p.setPen(QPen(kAccent.darker(150), 4));
  p.setBrush(frame);
  p.drawRoundedRect(QRectF(18, 30, 220, 196), 26, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(kBarTop);
  p.drawRoundedRect(QRectF(40, 52, 176, 152), 10, 10);
  // The picture: sky, sun and two hills.
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(50, 62, 156, 132), 6, 6);
  p.setClipPath(clip);
  QLinearGradient sky(0, 62, 0, 194);
  sky.setColorAt(0, kAccentSoft);
  sky.setColorAt(1, kHover);
  p.fillRect(QRectF(50, 62, 156, 132), sky);
  p.setBrush(kTag);
  p.drawEllipse(QPointF(164, 100), 20, 20);
  p.setBrush(kGreen.darker(120));
  p.drawPolygon(QPolygonF({{40, 200}, {108, 112}, {176, 200}}));
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({{104, 200}, {160, 140}, {216, 200}}));
  p.restore();
  p.end();
  return icon;
}

QImage DrawPlayerIcon(int size) {
  QPainter p;
  QImage icon = BlankIcon(size, p);
  using namespace palette;
  QLinearGradient pod(0, 20, 0, 236);
  pod.setColorAt(0, kPodTop);
  pod.setColorAt(1, kPodBottom);
  p.setPen(QPen(kPodEdge, 4));
  p.setBrush(pod);
  p.drawRoundedRect(QRectF(18, 18, 220, 220), 44, 44);
  p.setPen(QPen(kPodLit, 12));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(128, 128), 74, 74);
  p.setPen(Qt::NoPen);
  p.setBrush(kPodInk);
  p.drawPolygon(QPolygonF({{106, 86}, {174, 128}, {106, 170}}));
  p.end();
  return icon;
}

}  // namespace skingen
