#pragma once

namespace orvane {

// Turns wheel deltas into whole notches of 120 units. Smaller turns (smooth
// wheels and touch pads) add up until they make a notch; turning the other
// way drops what was gathered, so a small flick back never cancels a notch.
class WheelNotches {
 public:
  static constexpr int kNotch = 120;

  // The whole notches gathered with this delta: positive away from the user.
  int Add(int delta);
  void Reset() { gathered_ = 0; }

 private:
  int gathered_ = 0;
};

}  // namespace orvane
