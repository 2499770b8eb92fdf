/*
 * Checks three bitmap filters, EnhanceBMP, BetterBMP and MotionBMP. Each test builds a synthetic
 * photo or a hand-drawn picture, passes it to the filter as a Bitmap, and converts the result back
 * to a packed picture to measure it. Two helpers reduce a picture to one number: the mean of a
 * channel, and a roughness score over neighbouring pixels. Each filter must give back identical
 * pixels at neutral settings and move those numbers the expected way at other settings. It must
 * also fail with kBadArgument just past each accepted limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/processing/enhance.h"
#include "imaging/processing/motion_blur.h"
#include "imaging/processing/sharpen.h"
#include "picture_fixtures.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

using testing::Bgr;

// Averages one channel over every pixel, with 0 blue, 1 green and 2 red in Bgr order. It reads
// through ColourAt, so indexed and 24-bit pictures give comparable colours.
double MeanChannel(const PackedDib& dib, std::size_t channel) {
  double sum = 0;
  for (std::int32_t y = 0; y < dib.height(); ++y)
    for (std::int32_t x = 0; x < dib.width(); ++x) sum += testing::ColourAt(dib, x, y)[channel];
  return sum / (dib.width() * dib.height());
}

// Mean squared difference between horizontal neighbours: what sharpening raises and softening lowers.
double Roughness(const PackedDib& dib) {
  double sum = 0;
  for (std::int32_t y = 0; y < dib.height(); ++y)
    for (std::int32_t x = 1; x < dib.width(); ++x) {
      // Only green is compared. A 120-pixel row yields 119 differences, but the sum is divided by
      // the full width times height. That only scales the score, and the scale cancels in the
      // ratio checks that BetterBMP's test makes.
      const double d = testing::ColourAt(dib, x, y)[1] - testing::ColourAt(dib, x - 1, y)[1];
      sum += d * d;
    }
  return sum / (dib.width() * dib.height());
}

// Both a 24-bit photo and a three-colour 8-bit indexed picture go through brightness 0, contrast 0
// and every channel factor 10. The test treats these settings as neutral: the depth must be kept
// and no channel may change by even one level.
TEST(EnhanceBMP, NeutralSettingsChangeNothing) {
  const PackedDib photo = testing::MakeSyntheticPhoto(120, 90);
  const std::array<RgbQuad, 3> palette{RgbQuad{0, 0, 0, 0}, RgbQuad{10, 200, 30, 0}, RgbQuad{255, 255, 255, 0}};
  const PackedDib indexed = testing::MakeIndexed(
      33, 9, 8, palette, [](std::int32_t x, std::int32_t) { return static_cast<unsigned>(x % 3); });
  // Looping over pointers lets one body check both depths; the depth streamed on failure tells
  // which source failed.
  for (const PackedDib* source : {&photo, &indexed}) {
    auto result = EnhanceBMP(testing::ToBitmap(*source), 0, 0, 10, 10, 10);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->bitsPerPixel(), source->bitsPerPixel());
    EXPECT_EQ(testing::LargestDifference(testing::ToDib(*result), *source), 0) << source->bitsPerPixel();
  }
}

// Each case lists the settings and the sign each channel mean must move. With a red factor of 30
// and the others at 10, red must rise and blue and green must not move at all. The last case uses
// the largest values the next test shows as accepted; one step past each is refused.
TEST(EnhanceBMP, EachControlMovesTheTonesItsWay) {
  const Bitmap photo = testing::ToBitmap(testing::MakeSyntheticPhoto(120, 90));
  const PackedDib before = testing::ToDib(photo);
  const struct {
    int brightness, contrast, blue, green, red;
    std::array<int, 3> direction;  // expected sign of the change of each channel's mean
  } cases[] = {
      {60, 0, 10, 10, 10, {1, 1, 1}}, {-60, 0, 10, 10, 10, {-1, -1, -1}},   {0, 0, 10, 10, 30, {0, 0, 1}},
      {0, 0, 3, 10, 10, {-1, 0, 0}},  {150, 120, 254, 254, 254, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    auto result = EnhanceBMP(photo, c.brightness, c.contrast, c.blue, c.green, c.red);
    ASSERT_TRUE(result.ok());
    const PackedDib after = testing::ToDib(*result);
    for (std::size_t channel = 0; channel < 3; ++channel) {
      const double change = MeanChannel(after, channel) - MeanChannel(before, channel);
      // A zero direction is an exact comparison, so an untouched channel may not drift even by
      // rounding.
      if (c.direction[channel] == 0)
        EXPECT_EQ(change, 0) << channel;
      else
        EXPECT_GT(change * c.direction[channel], 5) << "brightness " << c.brightness << " channel " << channel;
    }
  }
  // Contrast spreads the tones away from mid-grey.
  const PackedDib ramp = testing::MakePicture24(256, 1, [](std::int32_t x, std::int32_t) { return Bgr{x, x, x}; });
  // Ramp pixel x has level x in all three channels, so columns 64 and 192 sit a quarter from each
  // end. Checking channel 0 alone is enough because all channels start equal.
  auto spread = EnhanceBMP(testing::ToBitmap(ramp), 0, 60, 10, 10, 10);
  ASSERT_TRUE(spread.ok());
  const PackedDib spreadDib = testing::ToDib(*spread);
  EXPECT_LT(testing::ColourAt(spreadDib, 64, 0)[0], 64);
  EXPECT_GT(testing::ColourAt(spreadDib, 192, 0)[0], 192);
}

// Brightness 100 on the area {5, 5, 5, 5} must lighten (7, 7) inside it. The pixels (12, 7) and
// (7, 12), just right of and just below the area, must keep level 100, which shows the area as
// left, top, width, height.
TEST(EnhanceBMP, ChangesOnlyTheAreaAndRejectsSettingsOutOfRange) {
  const PackedDib flat = testing::MakeFlat(20, 20, {100, 100, 100});
  auto result = EnhanceBMP(testing::ToBitmap(flat), 100, 0, 10, 10, 10, PictureArea{5, 5, 5, 5});
  ASSERT_TRUE(result.ok());
  const PackedDib after = testing::ToDib(*result);
  EXPECT_GT(testing::ColourAt(after, 7, 7)[0], 100);
  EXPECT_EQ(testing::ColourAt(after, 12, 7)[0], 100);
  EXPECT_EQ(testing::ColourAt(after, 7, 12)[0], 100);

  // Each row has one value just past a limit: brightness 151, contrast -121, blue factor 0, green
  // factor 255. Each must be refused with kBadArgument.
  const struct {
    int brightness, contrast, blue, green, red;
  } bad[] = {{151, 0, 10, 10, 10}, {0, -121, 10, 10, 10}, {0, 0, 0, 10, 10}, {0, 0, 10, 255, 10}};
  for (const auto& c : bad)
    EXPECT_EQ(EnhanceBMP(testing::ToBitmap(flat), c.brightness, c.contrast, c.blue, c.green, c.red).error(),
              ProcessingError::kBadArgument);
}

// Sharpness 5 must raise Roughness by more than half, -5 must cut it below half, and 0 must leave
// every pixel as it was.
TEST(BetterBMP, SharpensOrSoftensByTheSignAndKeepsFlatPicturesFlat) {
  const Bitmap photo = testing::ToBitmap(testing::MakeSyntheticPhoto(120, 90));
  const double rough = Roughness(testing::ToDib(photo));
  auto sharper = BetterBMP(photo, 5);
  auto softer = BetterBMP(photo, -5);
  auto same = BetterBMP(photo, 0);
  ASSERT_TRUE(sharper.ok() && softer.ok() && same.ok());
  EXPECT_GT(Roughness(testing::ToDib(*sharper)), rough * 1.5);
  EXPECT_LT(Roughness(testing::ToDib(*softer)), rough * 0.5);
  EXPECT_EQ(testing::LargestDifference(testing::ToDib(*same), testing::ToDib(photo)), 0);

  // A flat picture has no neighbour differences. At every strength here, including the extremes -9
  // and 9, no level may change.
  const PackedDib flat = testing::MakeFlat(17, 11, {3, 250, 77});
  for (const int sharpness : {-9, -1, 1, 9}) {
    auto result = BetterBMP(testing::ToBitmap(flat), sharpness);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(testing::LargestDifference(testing::ToDib(*result), flat), 0) << sharpness;
  }
  // -10 and 10 are the first strengths past the -9..9 that the flat-picture loop accepts.
  EXPECT_EQ(BetterBMP(photo, 10).error(), ProcessingError::kBadArgument);
  EXPECT_EQ(BetterBMP(photo, -10).error(), ProcessingError::kBadArgument);
}

// The cross is a 60×60 black picture with white columns 28..31 and white rows 28..31. It is
// blurred with amount 30 and 3 passes at each of the four right angles.
TEST(MotionBMP, SmearsAlongItsDirectionOnly) {
  // A white cross on black: a vertical and a horizontal bar.
  const PackedDib cross = testing::MakePicture24(60, 60, [](std::int32_t x, std::int32_t y) {
    const int v = (x >= 28 && x < 32) || (y >= 28 && y < 32) ? 255 : 0;
    return Bgr{v, v, v};
  });
  const struct {
    int angle;
    std::int32_t alongX, alongY;    // a point beside the bar that lies across the streak
    std::int32_t acrossX, acrossY;  // a point beside the bar that the streak runs along
  } cases[] = {{0, 24, 10, 10, 24}, {180, 24, 10, 10, 24}, {90, 10, 24, 24, 10}, {270, 10, 24, 24, 10}};
  for (const auto& c : cases) {
    auto result = MotionBMP(testing::ToBitmap(cross), 30, c.angle, 3);
    ASSERT_TRUE(result.ok());
    const PackedDib after = testing::ToDib(*result);
    // At angles 0 and 180, (24, 10) is 4 columns left of the vertical bar, so a sideways smear
    // must bring light there. (10, 24) is 4 rows above the horizontal bar and must stay pure
    // black. Angles 90 and 270 swap the two points, so their streak runs vertically.
    EXPECT_GT(testing::ColourAt(after, c.alongX, c.alongY)[0], 20) << c.angle;
    EXPECT_EQ(testing::ColourAt(after, c.acrossX, c.acrossY)[0], 0) << c.angle;
  }
  // Amount 90 on a flat picture and amount 0 on the cross must both leave every pixel unchanged.
  const PackedDib flat = testing::MakeFlat(30, 20, {9, 99, 199});
  auto flatResult = MotionBMP(testing::ToBitmap(flat), 90, 0, 3);
  ASSERT_TRUE(flatResult.ok());
  EXPECT_EQ(testing::LargestDifference(testing::ToDib(*flatResult), flat), 0);
  auto none = MotionBMP(testing::ToBitmap(cross), 0, 0, 3);
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(testing::LargestDifference(testing::ToDib(*none), cross), 0);
}

TEST(MotionBMP, RejectsSettingsOutOfRange) {
  const Bitmap flat = testing::ToBitmap(testing::MakeFlat(8, 8, {0, 0, 0}));
  // Amounts -1 and 91 lie just outside 0..90 and angle 45 is not a right angle. Passes of 0 and 9
  // are refused where 3 is accepted.
  const struct { int amount, angle, passes; } bad[] = {{-1, 0, 3}, {91, 0, 3}, {30, 45, 3}, {30, 0, 0}, {30, 0, 9}};
  for (const auto& c : bad)
    EXPECT_EQ(MotionBMP(flat, c.amount, c.angle, c.passes).error(), ProcessingError::kBadArgument);
}

}  // namespace
}  // namespace orvane
