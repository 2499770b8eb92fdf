/*
 * Hit-testing and resizing of a picture on the print page. GrabModeAt names the zone under a
 * point, measured from the picture's top-left. ResizedBounds turns a drag in that zone into new
 * bounds, measured from the bounds the picture had when it was pressed.
 */
#include "print/picture_grab.h"

#include "common/rounding.h"

namespace orvane {
namespace {

bool Inside(LayoutPoint p, int left, int top, int right, int bottom) {
  // Half-open on both axes, so a point on the right or bottom edge is outside.
  return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

}  // namespace

GrabMode GrabModeAt(LayoutPoint p, int w, int h) {
  const int z = kGrabZone;
  // Corners are tested first, so a point in a corner square never counts as an edge. On a picture
  // narrower or shorter than two zones the squares overlap, and this order decides which zone
  // wins.
  if (Inside(p, 0, 0, z, z)) return GrabMode::kTopLeft;
  if (Inside(p, 0, h - z, z, h)) return GrabMode::kBottomLeft;
  if (Inside(p, w - z, h - z, w, h)) return GrabMode::kBottomRight;
  if (Inside(p, w - z, 0, w, z)) return GrabMode::kTopRight;
  if (Inside(p, 0, z, z, h - z)) return GrabMode::kLeft;
  if (Inside(p, w - z, z, w, h - z)) return GrabMode::kRight;
  if (Inside(p, z, 0, w - z, z)) return GrabMode::kTop;
  if (Inside(p, z, h - z, w - z, h)) return GrabMode::kBottom;
  return GrabMode::kMove;
}

std::optional<LayoutRect> ResizedBounds(GrabMode mode, const LayoutRect& old, LayoutPoint pointer,
                                        LayoutPoint offset) {
  const int l = old.left, t = old.top, w = old.width, h = old.height;
  const int x = pointer.x, y = pointer.y, dx = offset.x, dy = offset.y;
  int left = l, top = t, right = l + w, bottom = t + h;
  switch (mode) {
    case GrabMode::kMove: return std::nullopt;
    // An edge drag scales the other side by the same ratio. For a 200x100 picture dragged right to
    // x = 300, the right edge goes to l + 300 and the bottom to t + 150.
    case GrabMode::kLeft: left = l + dx; bottom = t + MulDiv(h, w - dx, w); break;
    case GrabMode::kRight: right = l + x; bottom = t + MulDiv(h, x, w); break;
    case GrabMode::kTop: top = t + dy; right = l + MulDiv(w, h - dy, h); break;
    case GrabMode::kBottom: right = l + MulDiv(w, y, h); bottom = t + y; break;
    case GrabMode::kTopLeft: left = l + dx; top = t + dy; break;
    case GrabMode::kBottomLeft: left = l + dx; bottom = t + y; break;
    case GrabMode::kBottomRight: right = l + x; bottom = t + y; break;
    case GrabMode::kTopRight: top = t + dy; right = l + x; break;
  }
  // Any result that is too small is refused as a whole, so the caller keeps the last bounds that
  // were accepted.
  if (right - left <= kSmallestSide || bottom - top <= kSmallestSide) return std::nullopt;
  return LayoutRect{left, top, right - left, bottom - top};
}

}  // namespace orvane
