#pragma once

#include <optional>

#include "print/print_units.h"

namespace orvane {

// Where a picture was grabbed: the zones 8 pixels deep along its edges.
enum class GrabMode {
  kMove = 0,
  kLeft = 1,
  kRight = 2,
  kTop = 3,
  kBottom = 4,
  kTopLeft = 5,
  kBottomLeft = 6,
  kBottomRight = 7,
  kTopRight = 8,
};

inline constexpr int kGrabZone = 8;
// A resize leaves both sides longer than this.
inline constexpr int kSmallestSide = 24;

// The zone under `point` (picture coordinates) of a width x height picture:
// corners first, then the edges, else the picture is moved.
GrabMode GrabModeAt(LayoutPoint point, int width, int height);

// The picture's new bounds while dragging a resize zone: `pointer` is in the
// picture's coordinates, `offset` the pointer's distance from where it was
// pressed. Edges keep the picture's aspect, corners do not. Nothing when the
// result would not be longer than kSmallestSide on both sides.
std::optional<LayoutRect> ResizedBounds(GrabMode mode, const LayoutRect& old, LayoutPoint pointer,
                                        LayoutPoint offset);

}  // namespace orvane
