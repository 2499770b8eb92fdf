/*
 * Hit-testing and drag arithmetic for movable rectangles. FrameZoneAt classifies a point by an
 * 8-pixel grip band along each side, CursorForZone picks the matching cursor, and DraggedBounds
 * turns a pointer move into new bounds. Moves, left edges and top edges use the step from the
 * press point. Right and bottom edges take the pointer's own position, which is its distance from
 * the control's left or top. Results narrower or shorter than 25 pixels are refused.
 */
#include "preview/editing/frame_geometry.h"

#include "common/rounding.h"

namespace orvane {
namespace {

constexpr int kGrip = 8;
constexpr int kSmallestSide = 25;

}  // namespace

FrameZone FrameZoneAt(const QSize& size, const QPoint& p) {
  // E.g. at width 100, x 0–7 is left and x 92–99 is right. A control narrower than 16 pixels can
  // be both left and right, and then the order below decides.
  const bool left = p.x() < kGrip, right = p.x() >= size.width() - kGrip;
  const bool top = p.y() < kGrip, bottom = p.y() >= size.height() - kGrip;
  if (left && top) return FrameZone::kTopLeft;
  if (left && bottom) return FrameZone::kBottomLeft;
  if (right && bottom) return FrameZone::kBottomRight;
  if (right && top) return FrameZone::kTopRight;
  if (left) return FrameZone::kLeft;
  if (right) return FrameZone::kRight;
  if (top) return FrameZone::kTop;
  if (bottom) return FrameZone::kBottom;
  return FrameZone::kInside;
}

Qt::CursorShape CursorForZone(FrameZone zone) {
  switch (zone) {
    case FrameZone::kTopLeft:
    case FrameZone::kBottomRight: return Qt::SizeFDiagCursor;
    case FrameZone::kBottomLeft:
    case FrameZone::kTopRight: return Qt::SizeBDiagCursor;
    case FrameZone::kLeft:
    case FrameZone::kRight: return Qt::SizeHorCursor;
    case FrameZone::kTop:
    case FrameZone::kBottom: return Qt::SizeVerCursor;
    case FrameZone::kInside: break;
  }
  return Qt::SizeAllCursor;
}

std::optional<QRect> DraggedBounds(const QRect& bounds, FrameZone zone, const QPoint& press, const QPoint& pointer,
                                   bool keepAspect) {
  const int dx = pointer.x() - press.x(), dy = pointer.y() - press.y();
  const int x = pointer.x(), y = pointer.y();
  const int width = bounds.width(), height = bounds.height();
  int left = bounds.left(), top = bounds.top();
  int right = left + width, bottom = top + height;  // exclusive
  switch (zone) {
    case FrameZone::kInside:
      left += dx, right += dx, top += dy, bottom += dy;
      break;
    case FrameZone::kLeft:
      left += dx;
      // The new height scales with the new width. E.g. 200×100 dragged 20 to the right: width 180,
      // height MulDiv(100, 180, 200) = 90.
      if (keepAspect) bottom = top + MulDiv(height, width - dx, width);
      break;
    case FrameZone::kRight:
      right = left + x;
      // The new width is the pointer's x itself, and with keepAspect the height follows: x 150 on
      // 200×100 gives height 75.
      if (keepAspect) bottom = top + MulDiv(height, x, width);
      break;
    case FrameZone::kTop:
      top += dy;
      if (keepAspect) right = left + MulDiv(width, height - dy, height);
      break;
    case FrameZone::kBottom:
      bottom = top + y;
      if (keepAspect) right = left + MulDiv(width, y, height);
      break;
    // Corners never keep the aspect ratio, even for a floating copy.
    case FrameZone::kTopLeft:
      left += dx, top += dy;
      break;
    case FrameZone::kBottomLeft:
      left += dx, bottom = top + y;
      break;
    case FrameZone::kBottomRight:
      right = left + x, bottom = top + y;
      break;
    case FrameZone::kTopRight:
      top += dy, right = left + x;
      break;
  }
  // A too-small result refuses the whole move, so the frame stays where it was instead of being
  // clamped.
  if (right - left < kSmallestSide || bottom - top < kSmallestSide) return std::nullopt;
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace orvane
