/*
 * Checks ILRotateBMP, which turns a bitmap by any angle, against RotateDdb90, which turns it a
 * quarter clockwise. QuarterTurns applies RotateDdb90 repeatedly to give the exact expected
 * picture for right angles. Free angles are judged by canvas size, by background in the uncovered
 * corners, and by pixels left untouched outside a given area. kRed serves as the background so
 * uncovered pixels stand out from the picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/processing/free_rotation.h"
#include "imaging/processing/quarter_turn.h"
#include "picture_fixtures.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

using testing::Bgr;

// The tests expect this background to read back as Bgr {0, 0, 255}.
constexpr RgbQuad kRed{0, 0, 255, 0};

PackedDib QuarterTurns(const PackedDib& picture, int turns) {
  Bitmap bitmap = testing::ToBitmap(picture);
  // Every pass asks for depth 24, so the picture stays full colour between turns.
  for (int i = 0; i < turns; ++i) bitmap = RotateDdb90(24, bitmap).value();
  return testing::ToDib(bitmap);
}

// The cases show that positive angles turn counter-clockwise and that angles 360 apart give the
// same result. So -90 and 270 equal one clockwise quarter, and 90 and 450 equal three.
TEST(ILRotateBMP, QuarterAnglesMatchTheQuarterTurnExactly) {
  const PackedDib photo = testing::MakeSyntheticPhoto(37, 20);
  const struct {
    double angle;
    int clockwiseTurns;
  } cases[] = {{-90, 1}, {270, 1}, {180, 2}, {-180, 2}, {90, 3}, {450, 3}, {0, 0}, {360, 0}};
  for (const auto& c : cases) {
    auto turned = ILRotateBMP(testing::ToBitmap(photo), c.angle, {}, kRed);
    ASSERT_TRUE(turned.ok()) << c.angle;
    const PackedDib expected = QuarterTurns(photo, c.clockwiseTurns);
    // The photo is 37×20 and not square, so a missed width and height swap fails here before
    // pixels are compared.
    ASSERT_EQ(turned->width(), expected.width()) << c.angle;
    ASSERT_EQ(turned->height(), expected.height()) << c.angle;
    EXPECT_EQ(testing::LargestDifference(testing::ToDib(*turned), expected), 0) << c.angle;
  }
}

TEST(ILRotateBMP, FreeAnglesEnlargeTheCanvasAndFillTheCornersWithTheBackground) {
  const PackedDib grey = testing::MakeFlat(100, 50, {128, 128, 128});
  auto turned = ILRotateBMP(testing::ToBitmap(grey), 30, {}, kRed);
  ASSERT_TRUE(turned.ok());
  // The canvas must be the bounding box of the turned rectangle. For 100×50 at 30 degrees, width
  // is ceil(86.6 + 25) = 112 and height is ceil(50 + 43.3) = 94.
  const double radians = 30 * 3.14159265358979 / 180;
  EXPECT_EQ(turned->width(), static_cast<int>(std::ceil(100 * std::cos(radians) + 50 * std::sin(radians))));
  EXPECT_EQ(turned->height(), static_cast<int>(std::ceil(100 * std::sin(radians) + 50 * std::cos(radians))));
  const PackedDib dib = testing::ToDib(*turned);
  // Canvas corners lie outside the turned rectangle and must be background; the centre must be the
  // grey picture.
  EXPECT_EQ(testing::ColourAt(dib, 0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(testing::ColourAt(dib, dib.width() - 1, dib.height() - 1), (Bgr{0, 0, 255}));
  EXPECT_EQ(testing::ColourAt(dib, dib.width() / 2, dib.height() / 2), (Bgr{128, 128, 128}));
  // Counter-clockwise: the picture's right end rises, so the top right corner is covered
  // nearer its middle than the bottom right one.
  EXPECT_EQ(testing::ColourAt(dib, dib.width() - 20, 25), (Bgr{128, 128, 128}));
  EXPECT_EQ(testing::ColourAt(dib, dib.width() - 20, dib.height() - 6), (Bgr{0, 0, 255}));
}

// Turning the 30×20 area at (10, 5) by 45 degrees must keep the canvas at 60×40. Every pixel
// outside the area must be unchanged.
TEST(ILRotateBMP, TurnsAnAreaWithinItsBoundsAndLeavesTheRest) {
  const PackedDib photo = testing::MakeSyntheticPhoto(60, 40);
  const PictureArea area{10, 5, 30, 20};
  auto turned = ILRotateBMP(testing::ToBitmap(photo), 45, area, kRed);
  ASSERT_TRUE(turned.ok());
  const PackedDib dib = testing::ToDib(*turned);
  ASSERT_EQ(dib.width(), 60);
  ASSERT_EQ(dib.height(), 40);
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 5 && y < 25;
      if (!inside) {
        ASSERT_EQ(testing::ColourAt(dib, x, y), testing::ColourAt(photo, x, y)) << x << "," << y;
      }
    }
  EXPECT_EQ(testing::ColourAt(dib, 10, 5), (Bgr{0, 0, 255}));  // a corner of the area the turn uncovers
}

// A 1-bit black picture turned with a black background must come back at 4 bits with a white
// uncovered corner. So for this input the background given is not what fills the corners.
TEST(ILRotateBMP, MonochromePicturesGetAWhiteBackground) {
  const std::array<RgbQuad, 2> black_white{RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
  const PackedDib black = testing::MakeIndexed(40, 40, 1, black_white, [](std::int32_t, std::int32_t) { return 0u; });
  auto turned = ILRotateBMP(testing::ToBitmap(black), 45, {}, RgbQuad{0, 0, 0, 0});
  ASSERT_TRUE(turned.ok());
  EXPECT_EQ(turned->bitsPerPixel(), 4);
  const PackedDib dib = testing::ToDib(*turned);
  EXPECT_EQ(testing::ColourAt(dib, 0, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(testing::ColourAt(dib, dib.width() / 2, dib.height() / 2), (Bgr{0, 0, 0}));
}

// NaN and infinity are refused with kBadArgument. An area starting at (20, 20) on a 10×10 picture
// is refused with kBadArea.
TEST(ILRotateBMP, RejectsAnglesThatAreNotNumbersAndAreasOffThePicture) {
  const Bitmap bitmap = testing::ToBitmap(testing::MakeFlat(10, 10, {1, 1, 1}));
  EXPECT_EQ(ILRotateBMP(bitmap, std::nan(""), {}, kRed).error(), ProcessingError::kBadArgument);
  EXPECT_EQ(ILRotateBMP(bitmap, INFINITY, {}, kRed).error(), ProcessingError::kBadArgument);
  EXPECT_EQ(ILRotateBMP(bitmap, 10, PictureArea{20, 20, 5, 5}, kRed).error(), ProcessingError::kBadArea);
}

// A 5×3 picture becomes 3×5, and pixel (x, y) must equal the source's (y, 2 - x). The source's
// bottom row thus becomes the left column, which is a clockwise turn. Entry 1 is compared to show
// the palette is carried over.
TEST(RotateDdb90, TurnsClockwiseKeepingIndexedPixelsAndPalette) {
  const std::array<RgbQuad, 4> palette{RgbQuad{0, 0, 0, 0}, RgbQuad{255, 0, 0, 0}, RgbQuad{0, 255, 0, 0},
                                       RgbQuad{0, 0, 255, 0}};
  for (const int bits : {4, 8}) {
    // Odd widths leave half-filled bytes at 4 bits.
    const PackedDib source = testing::MakeIndexed(
        5, 3, bits, palette, [](std::int32_t x, std::int32_t y) { return static_cast<unsigned>((x + 2 * y) % 4); });
    auto turned = RotateDdb90(bits, testing::ToBitmap(source));
    ASSERT_TRUE(turned.ok());
    ASSERT_EQ(turned->bitsPerPixel(), bits);
    ASSERT_EQ(turned->width(), 3);
    ASSERT_EQ(turned->height(), 5);
    EXPECT_EQ(turned->palette()[1], palette[1]);
    const PackedDib dib = testing::ToDib(*turned);
    for (std::int32_t y = 0; y < 5; ++y)
      for (std::int32_t x = 0; x < 3; ++x)
        EXPECT_EQ(testing::ColourAt(dib, x, y), testing::ColourAt(source, y, 2 - x)) << bits << ": " << x << "," << y;
  }
}

// The first argument is the depth of the result. A 24-bit photo comes out at 4, 8 or 24 bits, 16
// is refused, and an empty bitmap gives kNoPicture.
TEST(RotateDdb90, ConvertsToTheScreenDepthAndRejectsOthers) {
  const PackedDib photo = testing::MakeSyntheticPhoto(20, 10);
  for (const int depth : {4, 8, 24}) {
    auto turned = RotateDdb90(depth, testing::ToBitmap(photo));
    ASSERT_TRUE(turned.ok());
    EXPECT_EQ(turned->bitsPerPixel(), depth);
    EXPECT_EQ(turned->width(), 10);
  }
  EXPECT_EQ(RotateDdb90(16, testing::ToBitmap(photo)).error(), ProcessingError::kUnsupportedDepth);
  EXPECT_EQ(RotateDdb90(24, Bitmap()).error(), ProcessingError::kNoPicture);
}

}  // namespace
}  // namespace orvane
