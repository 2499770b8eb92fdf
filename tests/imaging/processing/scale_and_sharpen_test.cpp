/*
 * Checks ScaleDib, which resamples a packed picture to a new size, and Better, which sharpens a
 * whole picture or an area of it. Scaling is tested on patterns whose right answer is known. Fine
 * checkerboards and stripes must average to mid-grey, flat colours must stay exact, and a ramp
 * must keep its values at the covered centres. Sharpening must leave flat pictures alone, steepen
 * an edge only inside its area, and refuse bad strengths and areas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/processing/scale_dib.h"
#include "imaging/processing/sharpen.h"
#include "picture_fixtures.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

using testing::Bgr;

// Inside the picture a fine pattern must average to flat grey. At the edges
// the filter sees the pattern from one side only, so a stripe pattern may
// leave its edge pixels a little off.
TEST(ScaleDib, FinePatternsAverageToFlatGreyInsteadOfAliasing) {
  // edgeTolerance is looser only for stripes. Each tolerance later gains 0.5 because the ideal
  // grey, 127.5, falls between two byte levels.
  const struct {
    const char* pattern;
    std::int32_t fromW, fromH, toW, toH;
    int tolerance, edgeTolerance;
  } cases[] = {
      {"checkerboard", 500, 375, 96, 72, 2, 2}, {"checkerboard", 401, 301, 50, 37, 2, 2},
      {"checkerboard", 64, 64, 9, 9, 2, 2},     {"stripes", 500, 375, 96, 72, 2, 12},
      {"stripes", 333, 100, 47, 20, 2, 12},
  };
  for (const auto& c : cases) {
    // Stripes alternate 0 and 255 by column only; the checkerboard alternates by both column and
    // row.
    const PackedDib source = std::string_view(c.pattern) == "stripes"
                                 ? testing::MakePicture24(c.fromW, c.fromH,
                                                          [](std::int32_t x, std::int32_t) {
                                                            const int v = x % 2 ? 255 : 0;
                                                            return Bgr{v, v, v};
                                                          })
                                 : testing::MakeCheckerboard(c.fromW, c.fromH);
    auto scaled = ScaleDib(source, c.toW, c.toH);
    ASSERT_TRUE(scaled.ok()) << c.pattern;
    for (std::int32_t y = 0; y < c.toH; ++y)
      for (std::int32_t x = 0; x < c.toW; ++x) {
        const bool edge = x == 0 || y == 0 || x == c.toW - 1 || y == c.toH - 1;
        // Only green is read, since every source pixel is grey. With tolerance 2, levels 125
        // through 130 pass.
        EXPECT_NEAR(testing::ColourAt(*scaled, x, y)[1], 127.5, (edge ? c.edgeTolerance : c.tolerance) + 0.5)
            << c.pattern << " " << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH << " at " << x << ","
            << y;
      }
  }
}

// The cases cover shrinking, enlarging, a 1×1 source, single-row pictures, opposite scaling on the
// two axes (7×300 to 70×3) and an unchanged size. In every case each pixel, edges included, must
// equal the colour exactly.
TEST(ScaleDib, KeepsAFlatColourExactlyUpToTheEdges) {
  const struct {
    std::int32_t fromW, fromH, toW, toH;
  } cases[] = {{500, 375, 96, 72}, {10, 10, 37, 23}, {1, 1, 5, 4}, {5, 1, 2, 1}, {7, 300, 70, 3}, {96, 72, 96, 72}};
  const Bgr colour{13, 200, 97};
  for (const auto& c : cases) {
    auto scaled = ScaleDib(testing::MakeFlat(c.fromW, c.fromH, colour), c.toW, c.toH);
    ASSERT_TRUE(scaled.ok());
    ASSERT_EQ(scaled->width(), c.toW);
    ASSERT_EQ(scaled->height(), c.toH);
    EXPECT_EQ(testing::LargestDifference(*scaled, testing::MakeFlat(c.toW, c.toH, colour)), 0)
        << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH;
  }
}

// Each target pixel must sample the source area it covers, not one shifted
// by half a pixel: a ramp keeps its values at the covered centres.
TEST(ScaleDib, ResamplesARampAtTheCentresOfTheCoveredAreas) {
  const PackedDib ramp = testing::MakePicture24(256, 8, [](std::int32_t x, std::int32_t) { return Bgr{x, x, x}; });
  for (const std::int32_t width : {64, 100, 512}) {
    auto scaled = ScaleDib(ramp, width, 8);
    ASSERT_TRUE(scaled.ok());
    // Target pixel x covers source span x·scale to (x+1)·scale. Its centre, counted in source
    // pixel centres, is (x + 0.5)·scale - 0.5. For width 64, scale is 4, so pixel 10 expects 41.5.
    const double scale = 256.0 / width;
    // Away from the ends, where the filter sees the whole ramp.
    for (std::int32_t x = width / 8; x < width - width / 8; ++x) {
      const double expected = (x + 0.5) * scale - 0.5;
      // Byte 3x of the row is the first channel of pixel x in a 24-bit row.
      EXPECT_NEAR(scaled->row(4)[3 * x], expected, 1.0) << "width " << width << " x " << x;
    }
  }
}

// Zero, negative and 300000×300000 sizes give kBadSize; an empty picture gives kNoPicture.
TEST(ScaleDib, RefusesImpossibleSizesAndEmptyPictures) {
  const PackedDib photo = testing::MakeFlat(8, 8, {1, 2, 3});
  const struct {
    std::int32_t width, height;
    ProcessingError error;
  } cases[] = {{0, 5, ProcessingError::kBadSize},
               {5, -1, ProcessingError::kBadSize},
               {300000, 300000, ProcessingError::kBadSize}};
  for (const auto& c : cases) {
    auto scaled = ScaleDib(photo, c.width, c.height);
    ASSERT_FALSE(scaled.ok());
    EXPECT_EQ(scaled.error(), c.error);
  }
  auto empty = ScaleDib(PackedDib(), 5, 5);
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error(), ProcessingError::kNoPicture);
}

// bits is the requested depth. Asking 8 of the 1-bit source yields 4 bits, 8 of the 8-bit source
// yields 8, and 24 is given whenever asked. Columns 2 and 17 of the 20-wide result map to source
// columns well inside each half, away from the boundary at 20.
TEST(ScaleDib, BringsIndexedPicturesBackToTheirDepthUnless24IsAsked) {
  const std::array<RgbQuad, 2> black_white{RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
  const PackedDib one =
      testing::MakeIndexed(40, 30, 1, black_white, [](std::int32_t x, std::int32_t) { return x < 20 ? 0u : 1u; });
  const PackedDib eight =
      testing::MakeIndexed(40, 30, 8, black_white, [](std::int32_t x, std::int32_t) { return x < 20 ? 0u : 1u; });
  const struct {
    const PackedDib* source;
    int bits;
    int expected;
  } cases[] = {{&one, 8, 4}, {&eight, 8, 8}, {&one, 24, 24}, {&eight, 24, 24}};
  for (const auto& c : cases) {
    auto scaled = ScaleDib(*c.source, 20, 15, c.bits);
    ASSERT_TRUE(scaled.ok());
    EXPECT_EQ(scaled->bitsPerPixel(), c.expected) << c.source->bitsPerPixel() << " asked " << c.bits;
    // The left half stays black, the right half white.
    EXPECT_EQ(testing::ColourAt(*scaled, 2, 7), (Bgr{0, 0, 0}));
    EXPECT_EQ(testing::ColourAt(*scaled, 17, 7), (Bgr{255, 255, 255}));
  }
}

// Strengths from 1 up to 20, the largest accepted, must leave a flat picture unchanged.
TEST(Better, LeavesFlatPicturesExactlyAsTheyAre) {
  for (const int strength : {1, 5, 6, 20}) {
    const PackedDib flat = testing::MakeFlat(31, 17, {40, 90, 250});
    auto sharpened = Better(flat, strength);
    ASSERT_TRUE(sharpened.ok());
    EXPECT_EQ(testing::LargestDifference(*sharpened, flat), 0) << strength;
  }
}

// The edge is a step from 60 to 180 at column 20. Sharpening must push column 19 below 60 and
// column 20 above 180, while column 5 stays at 60. With the area limited to the top 10 rows, row 5
// changes but row 15 keeps 180.
TEST(Better, RaisesContrastAcrossAnEdgeOnlyInsideTheArea) {
  const PackedDib edge = testing::MakePicture24(40, 20, [](std::int32_t x, std::int32_t) {
    const int v = x < 20 ? 60 : 180;
    return Bgr{v, v, v};
  });
  auto whole = Better(edge, 5);
  ASSERT_TRUE(whole.ok());
  EXPECT_LT(whole->row(10)[3 * 19], 60);   // the dark side darkens at the edge
  EXPECT_GT(whole->row(10)[3 * 20], 180);  // the bright side brightens
  EXPECT_EQ(whole->row(10)[3 * 5], 60);    // away from the edge nothing changes

  auto part = Better(edge, 5, PictureArea{0, 0, 40, 10});
  ASSERT_TRUE(part.ok());
  EXPECT_GT(part->row(5)[3 * 20], 180);
  EXPECT_EQ(part->row(15)[3 * 20], 180);
}

// Strengths -1 and 21 give kBadArgument. An area starting past the 20×20 picture, or one with
// negative width, gives kBadArea.
TEST(Better, RejectsBadStrengthsAndAreasOffThePicture) {
  const PackedDib photo = testing::MakeSyntheticPhoto(20, 20);
  const struct {
    int strength;
    PictureArea area;
    ProcessingError error;
  } cases[] = {{-1, {}, ProcessingError::kBadArgument},
               {21, {}, ProcessingError::kBadArgument},
               {5, {30, 30, 5, 5}, ProcessingError::kBadArea},
               {5, {0, 0, -3, 4}, ProcessingError::kBadArea}};
  for (const auto& c : cases) {
    auto result = Better(photo, c.strength, c.area);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.error);
  }
}

}  // namespace
}  // namespace orvane
