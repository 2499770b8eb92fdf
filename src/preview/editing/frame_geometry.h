#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace orvane {

// Where a press or the pointer lies on the selection rectangle or a floating
// copy: corners first, then edges, else inside.
enum class FrameZone { kInside, kLeft, kRight, kTop, kBottom, kTopLeft, kBottomLeft, kBottomRight, kTopRight };

FrameZone FrameZoneAt(const QSize& size, const QPoint& pointer);
Qt::CursorShape CursorForZone(FrameZone zone);

// The bounds after the pointer moved with the left button held: `press` and
// `pointer` are in the control's own coordinates (the control follows the
// pointer, so the difference is this move's step). Edges of a floating copy
// (`keepAspect`) keep its aspect ratio; corners and moves are free. Nothing
// when the result would be 24 pixels or less either way.
std::optional<QRect> DraggedBounds(const QRect& bounds, FrameZone zone, const QPoint& press, const QPoint& pointer,
                                   bool keepAspect);

}  // namespace orvane
