#pragma once

#include <QPalette>

class QPainter;
class QRect;

namespace orvane {

// Edge kinds, combinable: one outer and one inner line.
enum EdgeKind : unsigned {
  kRaisedOuter = 0x1,
  kSunkenOuter = 0x2,
  kRaisedInner = 0x4,
  kSunkenInner = 0x8,
  kEdgeRaised = kRaisedOuter | kRaisedInner,
  kEdgeSunken = kSunkenOuter | kSunkenInner,
};

// Which sides to draw, and how.
enum EdgeFlag : unsigned {
  kEdgeLeft = 0x1,
  kEdgeTop = 0x2,
  kEdgeRight = 0x4,
  kEdgeBottom = 0x8,
  kEdgeRect = 0xf,
  kEdgeMiddle = 0x800,  // fill the inside with the button face colour
  kEdgeSoft = 0x1000,   // the softer colour pairs of the same edge
};

// Draws a 3-D edge along the sides of `rect` pixel for pixel like the
// window system's edges: light and dark lines whose overlap at the corners
// follows the same drawing order, in the palette's light (white), midlight,
// dark (shadow) and shadow (dark shadow) colours.
void DrawEdge(QPainter& painter, const QRect& rect, unsigned kind, unsigned flags, const QPalette& palette);

}  // namespace orvane
