/*
 * Builds the enhanced working copy from a 24-bit base. ComputeEnhancement checks the base,
 * Adjusted then runs either the motion blur alone or tones, free rotation and two sharpening
 * passes, and MirrorBitmap applies the flips in place at the end. Each step returns a
 * ProcessingResult, and the chain stops at the first failure and passes it on unchanged. A step
 * whose settings are neutral is skipped, and the picture goes on as a copy instead.
 */
#include "preview/editing/enhance_pipeline.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "imaging/processing/enhance.h"
#include "imaging/processing/free_rotation.h"
#include "imaging/processing/motion_blur.h"
#include "imaging/processing/sharpen.h"

namespace orvane {
namespace {

constexpr int kMotionScale = 3;   // the bar's position is a third of the streak's length
constexpr int kMotionPasses = 3;  // a soft, bell-shaped streak
constexpr int kFullTurnHalfDegrees = 720;
constexpr RgbQuad kWhite{255, 255, 255, 0};

// Channel bars are inverted: position 245 (kNeutralChannel) gives level 10, and position 1 gives
// level 254.
int Level(int position) { return 255 - position; }

bool TonesNeutral(const EnhanceSettings& s) {
  // Neutral means no brightness or contrast change and every channel at the default bar's level.
  // Only then is EnhanceBMP skipped.
  const int neutral = Level(EnhanceSettings::kNeutralChannel);
  return s.brightness == 0 && s.contrast == 0 && Level(s.red) == neutral && Level(s.green) == neutral &&
         Level(s.blue) == neutral;
}

ProcessingResult<Bitmap> Adjusted(const Bitmap& base, const EnhanceSettings& s, const CancelToken& cancel) {
  if (s.motionOnly) {
    // While motionOnly is set, tones, rotation and sharpness are ignored. A blur position of zero
    // or less gives an unchanged copy of the base.
    if (s.motionBlur <= 0) return Bitmap(base);
    // E.g. position 4 asks for a streak length of 12, built in three passes.
    return MotionBMP(base, s.motionBlur * kMotionScale, 0, kMotionPasses, {}, cancel);
  }
  // EnhanceBMP receives the channel levels in blue, green, red order.
  ProcessingResult<Bitmap> picture =
      TonesNeutral(s)
          ? ProcessingResult<Bitmap>(Bitmap(base))
          : EnhanceBMP(base, s.brightness, s.contrast, Level(s.blue), Level(s.green), Level(s.red), {}, cancel);
  if (!picture) return picture;
  // A whole turn either way leaves the picture as it is.
  if (s.rotation != 0 && std::abs(s.rotation) != kFullTurnHalfDegrees) {
    // Half degrees, turned the other way: rotation 90 rotates by −45 degrees, and uncovered
    // corners are filled white.
    picture = ILRotateBMP(*picture, -s.rotation / 2.0, {}, kWhite, cancel);
    if (!picture) return picture;
  }
  if (s.sharpness != 0) {
    // Both passes use the same strength. The loop ends early if the first pass fails or is
    // cancelled.
    for (int pass = 0; pass < 2 && picture; ++pass) picture = BetterBMP(*picture, s.sharpness, {}, cancel);
  }
  return picture;
}

}  // namespace

ProcessingResult<Bitmap> ComputeEnhancement(const Bitmap& base, const EnhanceSettings& settings,
                                            const CancelToken& cancel) {
  // An empty base fails with kNoPicture before the depth is looked at.
  if (base.empty()) return Fail(ProcessingError::kNoPicture);
  if (base.bitsPerPixel() != 24) return Fail(ProcessingError::kUnsupportedDepth);
  ProcessingResult<Bitmap> picture = Adjusted(base, settings, cancel);
  if (!picture) return picture;
  // Flips run in motion-only mode too, and are done in place on the computed result.
  if (settings.flipHorizontal) MirrorBitmap(*picture, true);
  if (settings.flipVertical) MirrorBitmap(*picture, false);
  return picture;
}

void MirrorBitmap(Bitmap& bitmap, bool horizontal) {
  // Anything but a non-empty 24-bit picture is left unchanged without an error.
  if (bitmap.empty() || bitmap.bitsPerPixel() != 24) return;
  const std::int32_t width = bitmap.width(), height = bitmap.height();
  if (horizontal) {
    for (std::int32_t y = 0; y < height; ++y) {
      std::uint8_t* row = bitmap.row(y);
      // Pixels are swapped three bytes at a time from both ends toward the middle. E.g. width 5
      // swaps 0↔4 and 1↔3, and the centre pixel stays.
      for (std::int32_t left = 0, right = width - 1; left < right; ++left, --right) {
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
      }
    }
    return;
  }
  // Only width × 3 bytes of each row are swapped; any bytes past them are left alone.
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  for (std::int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(bitmap.row(top), bitmap.row(top) + bytes, bitmap.row(bottom));
  }
}

}  // namespace orvane
