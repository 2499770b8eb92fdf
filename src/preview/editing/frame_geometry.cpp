#include "preview/editing/frame_geometry.h"

#include "common/rounding.h"

namespace orvane {
namespace {

constexpr int kGrip = 8;
constexpr int kSmallestSide = 25;

}  // namespace

HitZone HitZoneAt(const QSize& size, const QPoint& p) {
  const bool left = p.x() < kGrip, right = p.x() >= size.width() - kGrip;
  const bool top = p.y() < kGrip, bottom = p.y() >= size.height() - kGrip;
  if (left && top) return HitZone::kTopLeft;
  if (left && bottom) return HitZone::kBottomLeft;
  if (right && bottom) return HitZone::kBottomRight;
  if (right && top) return HitZone::kTopRight;
  if (left) return HitZone::kLeft;
  if (right) return HitZone::kRight;
  if (top) return HitZone::kTop;
  if (bottom) return HitZone::kBottom;
  return HitZone::kInside;
}

Qt::CursorShape CursorForZone(HitZone zone) {
  switch (zone) {
    case HitZone::kTopLeft:
    case HitZone::kBottomRight: return Qt::SizeFDiagCursor;
    case HitZone::kBottomLeft:
    case HitZone::kTopRight: return Qt::SizeBDiagCursor;
    case HitZone::kLeft:
    case HitZone::kRight: return Qt::SizeHorCursor;
    case HitZone::kTop:
    case HitZone::kBottom: return Qt::SizeVerCursor;
    case HitZone::kInside: break;
  }
  return Qt::SizeAllCursor;
}

std::optional<QRect> DraggedBounds(const QRect& bounds, HitZone zone, const QPoint& press, const QPoint& pointer,
                                   bool keepAspect) {
  const int dx = pointer.x() - press.x(), dy = pointer.y() - press.y();
  const int x = pointer.x(), y = pointer.y();
  const int width = bounds.width(), height = bounds.height();
  int left = bounds.left(), top = bounds.top();
  int right = left + width, bottom = top + height;  // exclusive
  switch (zone) {
    case HitZone::kInside:
      left += dx, right += dx, top += dy, bottom += dy;
      break;
    case HitZone::kLeft:
      left += dx;
      if (keepAspect) bottom = top + MulDiv(height, width - dx, width);
      break;
    case HitZone::kRight:
      right = left + x;
      if (keepAspect) bottom = top + MulDiv(height, x, width);
      break;
    case HitZone::kTop:
      top += dy;
      if (keepAspect) right = left + MulDiv(width, height - dy, height);
      break;
    case HitZone::kBottom:
      bottom = top + y;
      if (keepAspect) right = left + MulDiv(width, y, height);
      break;
    case HitZone::kTopLeft:
      left += dx, top += dy;
      break;
    case HitZone::kBottomLeft:
      left += dx, bottom = top + y;
      break;
    case HitZone::kBottomRight:
      right = left + x, bottom = top + y;
      break;
    case HitZone::kTopRight:
      top += dy, right = left + x;
      break;
  }
  if (right - left < kSmallestSide || bottom - top < kSmallestSide) return std::nullopt;
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace orvane
