/*
 * Draws a bevel of up to two one-pixel lines per side. The kind's low four bits index the colour
 * tables, and the flags pick the sides, the soft colours and a face fill. Outer lines span the
 * whole side; inner lines sit one pixel in and are shortened at corners where both sides are
 * drawn.
 */
#include "platform/draw/draw_edge.h"

#include <QPainter>
#include <QRect>

namespace orvane {
namespace {

// The four line colours of the window system's edges.
enum Colour : signed char { kNone = -1, kHighlight, kLight, kShadow, kDarkShadow };

// Indexed by the edge kind's four bits: outer bits pick the column, inner
// bits the row. A kind with only an inner line draws it as its outer line.
constexpr Colour kLTInnerNormal[16] = {
    kNone, kNone, kNone, kNone, kNone, kHighlight, kHighlight, kNone,
    kNone, kDarkShadow, kDarkShadow, kNone, kNone, kNone, kNone, kNone};
// For kEdgeRaised (index 5) the left and top sides get kLight outside and kHighlight inside, and
// the right and bottom sides get kDarkShadow outside and kShadow inside.
constexpr Colour kLTOuterNormal[16] = {
    kNone, kLight, kShadow, kNone, kHighlight, kLight, kShadow, kNone,
    kDarkShadow, kLight, kShadow, kNone, kNone, kLight, kShadow, kNone};
constexpr Colour kRBInnerNormal[16] = {
    kNone, kNone, kNone, kNone, kNone, kShadow, kShadow, kNone,
    kNone, kLight, kLight, kNone, kNone, kNone, kNone, kNone};
constexpr Colour kRBOuterNormal[16] = {
    kNone, kDarkShadow, kHighlight, kNone, kShadow, kDarkShadow, kHighlight, kNone,
    kLight, kDarkShadow, kHighlight, kNone, kNone, kDarkShadow, kHighlight, kNone};
// Soft tables exist only for the left and top lines; right and bottom always use the normal
// tables.
constexpr Colour kLTInnerSoft[16] = {
    kNone, kNone, kNone, kNone, kNone, kLight, kLight, kNone,
    kNone, kShadow, kShadow, kNone, kNone, kNone, kNone, kNone};
constexpr Colour kLTOuterSoft[16] = {
    kNone, kHighlight, kDarkShadow, kNone, kLight, kHighlight, kDarkShadow, kNone,
    kShadow, kHighlight, kDarkShadow, kNone, kNone, kHighlight, kDarkShadow, kNone};

// kNone maps to an invalid QColor; Line returns before asking for it.
QColor ColourOf(Colour colour, const QPalette& palette) {
  switch (colour) {
    case kHighlight: return palette.color(QPalette::Light);
    case kLight: return palette.color(QPalette::Midlight);
    case kShadow: return palette.color(QPalette::Dark);
    case kDarkShadow: return palette.color(QPalette::Shadow);
    case kNone: break;
  }
  return {};
}

// A line from (x0, y0) up to, not including, (x1, y1); horizontal or vertical.
void Line(QPainter& painter, Colour colour, const QPalette& palette, int x0, int y0, int x1, int y1) {
  if (colour == kNone) return;
  // A line of zero length, or one that is neither horizontal nor vertical, draws nothing.
  if (y0 == y1 && x1 > x0) painter.fillRect(x0, y0, x1 - x0, 1, ColourOf(colour, palette));
  if (x0 == x1 && y1 > y0) painter.fillRect(x0, y0, 1, y1 - y0, ColourOf(colour, palette));
}

}  // namespace

void DrawEdge(QPainter& painter, const QRect& rect, unsigned kind, unsigned flags, const QPalette& palette) {
  const unsigned index = kind & 0xf;
  const bool soft = (flags & kEdgeSoft) != 0;
  const Colour ltInner = soft ? kLTInnerSoft[index] : kLTInnerNormal[index];
  const Colour ltOuter = soft ? kLTOuterSoft[index] : kLTOuterNormal[index];
  const Colour rbInner = kRBInnerNormal[index];
  const Colour rbOuter = kRBOuterNormal[index];

  const int left = rect.left(), top = rect.top();
  // Exclusive ends: for a 10-pixel-wide rect at x=0, right is 10, so the right outer line is at
  // x=9 and the inner one at x=8.
  const int right = left + rect.width(), bottom = top + rect.height();  // exclusive
  const bool l = flags & kEdgeLeft, t = flags & kEdgeTop, r = flags & kEdgeRight, b = flags & kEdgeBottom;
  // Each is 1 when both sides meeting at that corner are drawn, so the inner lines stop one pixel
  // short there and stay inside the outer ring.
  const int lbPlus = l && b, rtPlus = r && t, rbPlus = r && b, ltPlus = l && t;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Outer lines first: the right and bottom ones win the shared corners.
  if (t) Line(painter, ltOuter, palette, left, top, right, top);
  if (l) Line(painter, ltOuter, palette, left, top, left, bottom);
  if (b) Line(painter, rbOuter, palette, left, bottom - 1, right, bottom - 1);
  if (r) Line(painter, rbOuter, palette, right - 1, top, right - 1, bottom);
  if (t) Line(painter, ltInner, palette, left + ltPlus, top + 1, right - rtPlus, top + 1);
  if (l) Line(painter, ltInner, palette, left + 1, top + ltPlus, left + 1, bottom - lbPlus);
  if (b) Line(painter, rbInner, palette, left + lbPlus, bottom - 2, right - rbPlus, bottom - 2);
  if (r) Line(painter, rbInner, palette, right - 2, top + rtPlus, right - 2, bottom - rbPlus);

  if (flags & kEdgeMiddle) {
    // Counts the rings that have a colour: a kind with only inner bits counts one, a full raised
    // or sunken edge two, and the face is inset by that much on each drawn side.
    const int lines = (ltOuter != kNone || rbOuter != kNone) + (ltInner != kNone || rbInner != kNone);
    const QRect inside(left + (l ? lines : 0), top + (t ? lines : 0),
                       right - left - (l ? lines : 0) - (r ? lines : 0),
                       bottom - top - (t ? lines : 0) - (b ? lines : 0));
    // A rect too small for its edges gives an invalid inside and no fill.
    if (inside.isValid()) painter.fillRect(inside, palette.color(QPalette::Button));
  }
  painter.restore();
}

}  // namespace orvane
