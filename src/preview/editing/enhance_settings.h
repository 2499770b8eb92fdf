#pragma once

namespace orvane {

// The positions of the enhancement panel's bars and flip buttons: what the
// working copy is computed from. The channel bars run 1..254 and their level
// is 255 − position; rotation counts half degrees.
struct EnhanceSettings {
  static constexpr int kNeutralChannel = 245;

  int brightness = 0;
  int contrast = 0;
  int red = kNeutralChannel;
  int green = kNeutralChannel;
  int blue = kNeutralChannel;
  int sharpness = 0;
  int rotation = 0;
  int motionBlur = 1;
  // The motion blur bar moved last: the blur alone is shown, and the next
  // move of another bar starts from the picture again without it.
  bool motionOnly = false;
  bool flipHorizontal = false;
  bool flipVertical = false;

  friend bool operator==(const EnhanceSettings&, const EnhanceSettings&) = default;
};

}  // namespace orvane
