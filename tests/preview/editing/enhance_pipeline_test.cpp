/*
 * Tests ComputeEnhancement against the processing functions it is built from: each setting must
 * give, pixel for pixel, the same result as the matching direct call or chain of calls, which pins
 * down scaling, order and which step wins. It also covers an empty picture and cancellation by a
 * CancelToken.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "imaging/bitmap_conversion.h"
#include "imaging/processing/enhance.h"
#include "imaging/processing/free_rotation.h"
#include "imaging/processing/sharpen.h"
#include "preview/editing/enhance_pipeline.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

// Compares width × 3 bytes per row, so it assumes 3 bytes per pixel and ignores row padding.
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.bitsPerPixel() != b.bitsPerPixel()) return false;
  for (std::int32_t y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row(y), b.row(y), static_cast<std::size_t>(a.width()) * 3) != 0) return false;
  }
  return true;
}

class EnhancePipelineTest : public ::testing::Test {
 protected:
  Bitmap base = BitmapFromDib(testing::MakeSyntheticPhoto(64, 48));

  // A failed computation is recorded as a test failure and gives an empty Bitmap, so the
  // comparison after it fails rather than reading a missing value.
  Bitmap Computed(const EnhanceSettings& settings) {
    auto result = ComputeEnhancement(base, settings);
    EXPECT_TRUE(result);
    return result ? std::move(result).value() : Bitmap();
  }
  static Bitmap Expect(ProcessingResult<Bitmap> result) {
    EXPECT_TRUE(result);
    return result ? std::move(result).value() : Bitmap();
  }
};

TEST_F(EnhancePipelineTest, ChangesNothingAtRestAndForAWholeTurn) {
  // Rotation positions are half degrees, so 720 and -720 are whole turns.
  for (const int rotation : {0, 720, -720}) {
    EXPECT_TRUE(SamePixels(Computed({.rotation = rotation}), base)) << rotation;
  }
  EXPECT_TRUE(SamePixels(Computed({.sharpness = 0}), base));
}

// Position 1 matches a -0.5 degree turn with white fill; the turned picture is wider, so the
// canvas grows to hold it.
TEST_F(EnhancePipelineTest, RotationPositionOneTurnsByMinusHalfADegree) {
  const Bitmap turned = Computed({.rotation = 1});
  EXPECT_TRUE(SamePixels(turned, Expect(ILRotateBMP(base, -0.5, {}, RgbQuad{255, 255, 255, 0}))));
  EXPECT_GT(turned.width(), base.width());
}

// Checking that one pass already changes the picture keeps the twice-applied comparison from
// passing trivially.
TEST_F(EnhancePipelineTest, SharpnessIsAppliedTwiceAndNegativeSoftens) {
  for (const int sharpness : {-9, 4}) {
    const Bitmap once = Expect(BetterBMP(base, sharpness));
    EXPECT_TRUE(SamePixels(Computed({.sharpness = sharpness}), Expect(BetterBMP(once, sharpness)))) << sharpness;
    EXPECT_FALSE(SamePixels(once, base));
  }
}

// The channel bars reach EnhanceBMP inverted and reversed: blue 220 becomes 35 first, green 210
// gives 45, red 200 gives 55 last. Rotation 30 becomes -15 degrees, applied to the toned picture.
TEST_F(EnhancePipelineTest, TonesComeBeforeRotationAndTheChannelsAreLevels) {
  const EnhanceSettings settings{.brightness = 40, .contrast = 32, .red = 200, .green = 210, .blue = 220, .rotation = 30};
  const Bitmap toned = Expect(EnhanceBMP(base, 40, 32, 255 - 220, 255 - 210, 255 - 200));
  EXPECT_TRUE(SamePixels(Computed(settings), Expect(ILRotateBMP(toned, -15.0, {}, RgbQuad{255, 255, 255, 0}))));
}

// Without motionOnly the blur is not applied: brightness 20 gives the same pixels as EnhanceBMP
// alone.
TEST_F(EnhancePipelineTest, MotionBlurStandsAloneAndALaterBarDiscardsIt) {
  const Bitmap blurred = Computed({.motionBlur = 10, .motionOnly = true});
  EXPECT_FALSE(SamePixels(blurred, base));
  // The blur bar keeps its position, but brightness starts from the picture again.
  const Bitmap brighter = Computed({.brightness = 20, .motionBlur = 10});
  EXPECT_TRUE(SamePixels(brighter, Expect(EnhanceBMP(base, 20, 0, 10, 10, 10))));
  // A blur shows alone even with other bars away from their start.
  EXPECT_TRUE(SamePixels(Computed({.brightness = 20, .motionBlur = 10, .motionOnly = true}), blurred));
}

TEST_F(EnhancePipelineTest, FlipsMirrorAndTwoFlipsRestore) {
  const Bitmap flipped = Computed({.flipHorizontal = true});
  // Width is 64, so offset 3 × 63 is the base row's last pixel, which a horizontal flip moves to
  // the front.
  EXPECT_EQ(std::memcmp(flipped.row(5), base.row(5) + 3 * 63, 3), 0);
  Bitmap twice = flipped;
  MirrorBitmap(twice, true);
  EXPECT_TRUE(SamePixels(twice, base));
  const Bitmap upsideDown = Computed({.flipVertical = true});
  // Height is 48, so row 47 becomes row 0.
  EXPECT_EQ(std::memcmp(upsideDown.row(0), base.row(47), 64 * 3), 0);
}

TEST_F(EnhancePipelineTest, RefusesNoPicture) {
  EXPECT_FALSE(ComputeEnhancement(Bitmap(), {}));
}

// A newer request counted past this one's number: every kind of step stops
// and gives no picture; while the count still names it, the result is the
// one computed without a token.
TEST_F(EnhancePipelineTest, ACancelledComputationGivesNoPicture) {
  const EnhanceSettings cases[] = {{.brightness = 40, .contrast = -16},
                                   {.rotation = 15},
                                   {.sharpness = 3},
                                   {.sharpness = -9},
                                   {.motionBlur = 10, .motionOnly = true}};
  std::atomic<std::uint64_t> latest{7};
  for (const EnhanceSettings& settings : cases) {
    const auto cancelled = ComputeEnhancement(base, settings, CancelToken(latest, 6));
    ASSERT_FALSE(cancelled) << settings.brightness << " " << settings.rotation << " " << settings.sharpness;
    EXPECT_EQ(cancelled.error(), ProcessingError::kCancelled);
    EXPECT_TRUE(SamePixels(Expect(ComputeEnhancement(base, settings, CancelToken(latest, 7))), Computed(settings)));
  }
}

}  // namespace
}  // namespace orvane
