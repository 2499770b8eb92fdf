// The cursors "DRAGCUR" (files can be dragged out), "POPMENU" (a menu opens
// here) and "HANDMOVE" (the picture can be moved): an arrow with a badge, and
// an open hand.

#include <QPainter>
#include <QPainterPath>

#include "skin_palette.h"
#include "skin_pictures.h"

namespace skingen {
namespace {

constexpr int kSize = 32;

// Starts a transparent 32 by 32 ARGB cursor and stores the hot spot in the image's text entries
// "HotSpotX" and "HotSpotY", so the spot travels with the picture.
QImage NewCursor(int hotX, int hotY) {
  QImage cursor(kSize, kSize, QImage::Format_ARGB32);
  cursor.fill(Qt::transparent);
  cursor.setText(QStringLiteral("HotSpotX"), QString::number(hotX));
  cursor.setText(QStringLiteral("HotSpotY"), QString::number(hotY));
  return cursor;
}

void DrawArrow(QPainter& p) {
  QPainterPath arrow;
  // The tip at 1.5, 1.5 lies in pixel (1, 1), which is the hot spot that both arrow cursors set.
  arrow.moveTo(1.5, 1.5);
  arrow.lineTo(1.5, 18.5);
  arrow.lineTo(5.6, 14.6);
  arrow.lineTo(8.6, 21.2);
  arrow.lineTo(11.4, 20);
  arrow.lineTo(8.5, 13.6);
  arrow.lineTo(14, 13.6);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

// The half-pixel coordinates the callers pass centre the 1-pixel outline on pixel rows, which
// keeps the edges sharp even with antialiasing on.
void DrawBadge(QPainter& p, const QRectF& badge) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(badge, 2, 2);
}

}  // namespace

QImage DrawDragCursor() {
  QImage cursor = NewCursor(1, 1);
  QPainter p(&cursor);
  p.setRenderHint(QPainter::Antialiasing, true);
  DrawArrow(p);
  // Two stacked prints.
  DrawBadge(p, QRectF(15.5, 17.5, 12, 10));
  // This badge is offset 3 by 3 and drawn second, so it covers the lower right of the first and
  // reads as the front print.
  DrawBadge(p, QRectF(18.5, 20.5, 12, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(palette::kAccent);
  // A small accent mountain on the front print.
  p.drawPolygon(QPolygonF({{20, 29}, {23.5, 24}, {25.5, 26.5}, {27, 25}, {29.5, 29}}));
  return cursor;
}

QImage DrawPopupMenuCursor() {
  QImage cursor = NewCursor(1, 1);
  QPainter p(&cursor);
  p.setRenderHint(QPainter::Antialiasing, true);
  DrawArrow(p);
  DrawBadge(p, QRectF(15.5, 16.5, 14, 13));
  p.setPen(QPen(Qt::black, 1.4));
  for (double y : {20.5, 23.5, 26.5}) p.drawLine(QPointF(18.5, y), QPointF(26.5, y));
  return cursor;
}

QImage DrawHandMoveCursor() {
  // The hot spot 15, 15 sits near the middle of the palm, not at a tip.
  QImage cursor = NewCursor(15, 15);
  QPainter p(&cursor);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath hand;
  // Palm and four fingers, then the thumb.
  hand.addRoundedRect(QRectF(8, 14, 16, 13), 5, 5);
  for (const auto& [x, top] : {std::pair{8.5, 7.0}, {12.5, 4.0}, {16.5, 4.5}, {20.5, 7.5}})
    hand.addRoundedRect(QRectF(x, top, 3.6, 14), 1.8, 1.8);
  QPainterPath thumb;
  thumb.moveTo(9, 22);
  thumb.cubicTo(6, 20, 3.5, 16.5, 4.5, 15);
  thumb.cubicTo(5.5, 13.8, 7.5, 15, 9.5, 17.5);
  // Uniting the palm, fingers and thumb and simplifying the result gives one outline, so the
  // stroke draws no lines where the pieces overlap.
  hand = hand.united(thumb).simplified();
  p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  return cursor;
}

}  // namespace skingen
