#pragma once

#include <QRect>
#include <QString>

namespace orvane {

// A rectangle given as left, top, right and bottom, the right and bottom
// edges outside it, as the button tables write them.
constexpr QRect EdgeRect(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// One button of a drawn control.
struct SkinButton {
  QString hint;  // tooltip text; empty for buttons without one
  QRect home;    // position in the skin and on the control at design size
  QRect placed;  // current position on the window (right-anchored top-bar buttons only)
};

}  // namespace orvane
