/*
 * Turns wheel deltas into whole notches, keeping the remainder between calls.
 */
#include "browser/grid/wheel_notches.h"

namespace orvane {

int WheelNotches::Add(int delta) {
  // A delta against the gathered direction drops the partial amount first.
  if ((delta > 0 && gathered_ < 0) || (delta < 0 && gathered_ > 0)) gathered_ = 0;
  gathered_ += delta;
  // Integer division truncates toward zero, so -150 gives -1 notch and keeps -30.
  const int notches = gathered_ / kNotch;
  gathered_ -= notches * kNotch;
  return notches;
}

}  // namespace orvane
