#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "imaging/processing/depth_widening.h"
#include "imaging/processing/reduce_dib.h"
#include "picture_fixtures.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

using testing::Bgr;

// Largest difference between the averages of `block` × `block` tiles of
// the reduced picture and of the original, leaving out `margin` pixels at the
// edges: dither averages out, bands do not.
double LargestTileError(const PackedDib& original, const PackedDib& reduced, std::int32_t block,
                        std::int32_t margin = 0) {
  double largest = 0;
  for (std::int32_t ty = margin; ty + block <= original.height() - margin; ty += block)
    for (std::int32_t tx = margin; tx + block <= original.width() - margin; tx += block)
      for (std::size_t c = 0; c < 3; ++c) {
        double sum = 0;
        for (std::int32_t y = ty; y < ty + block; ++y)
          for (std::int32_t x = tx; x < tx + block; ++x)
            sum += testing::ColourAt(reduced, x, y)[c] - testing::ColourAt(original, x, y)[c];
        largest = std::max(largest, std::fabs(sum) / (block * block));
      }
  return largest;
}

double MeanError(const PackedDib& original, const PackedDib& reduced) {
  double sum = 0;
  for (std::int32_t y = 0; y < original.height(); ++y)
    for (std::int32_t x = 0; x < original.width(); ++x)
      for (std::size_t c = 0; c < 3; ++c)
        sum += std::abs(testing::ColourAt(reduced, x, y)[c] - testing::ColourAt(original, x, y)[c]);
  return sum / (3.0 * original.width() * original.height());
}

TEST(ReduceDib, SmoothGradientsKeepTheirShadesWithoutBands) {
  // Two hues blended over the width, darkening downwards: far more colours than 8 bits hold.
  const PackedDib gradient = testing::MakePicture24(256, 128, [](std::int32_t x, std::int32_t y) {
    return Bgr{255 - x, x * (255 - y) / 255, 128 + y};
  });
  // Bands from mapping to the nearest entry alone would leave tile errors of
  // half the palette's spacing (about 8 levels at 8 bits, 30 at 4 bits).
  // Palette entries are means of groups of colours, so the gradient's
  // extremes at the edges, and at 4 bits parts of its curved surface, lie
  // beyond what any mix of entries reaches; those keep a larger error.
  const struct {
    int bits;
    double meanError, tileError, interiorTileError;
  } cases[] = {{8, 4.0, 6.0, 1.5}, {4, 16.0, 40.0, 20.0}};
  for (const auto& c : cases) {
    auto reduced = ReduceDib(gradient, c.bits);
    ASSERT_TRUE(reduced.ok());
    EXPECT_EQ(reduced->bitsPerPixel(), c.bits);
    EXPECT_EQ(reduced->colourTable().size(), std::size_t{1} << c.bits);
    EXPECT_LT(MeanError(gradient, *reduced), c.meanError) << c.bits;
    EXPECT_LT(LargestTileError(gradient, *reduced, 8), c.tileError) << c.bits;
    EXPECT_LT(LargestTileError(gradient, *reduced, 8, 16), c.interiorTileError) << c.bits;
  }
}

TEST(ReduceDib, PhotosGetAFullPaletteAndStayClose) {
  const PackedDib photo = testing::MakeSyntheticPhoto(300, 200);
  auto reduced = ReduceDib(photo, 8);
  ASSERT_TRUE(reduced.ok());
  std::set<std::uint32_t> used;
  for (std::int32_t y = 0; y < reduced->height(); ++y)
    for (std::int32_t x = 0; x < reduced->width(); ++x) used.insert(reduced->row(y)[x]);
  EXPECT_GT(used.size(), 150u);
  EXPECT_LT(MeanError(photo, *reduced), 4.0);
  EXPECT_LT(LargestTileError(photo, *reduced, 8), 3.0);
}

TEST(ReduceDib, PicturesWithFewColoursKeepThemExactly) {
  const struct { int colours, bits; } cases[] = {{256, 8}, {16, 4}, {2, 1}, {3, 8}};
  for (const auto& c : cases) {
    const PackedDib few = testing::MakePicture24(64, 32, [&](std::int32_t x, std::int32_t y) {
      const int i = (x * 7 + y * 13) % c.colours;
      return Bgr{i, 255 - i, (i * 37) % 256};
    });
    auto reduced = ReduceDib(few, c.bits);
    ASSERT_TRUE(reduced.ok());
    EXPECT_EQ(testing::LargestDifference(few, *reduced), 0) << c.colours << " colours at " << c.bits;
  }
}

TEST(ReduceDib, OneBitDithersLightnessInBlackAndWhite) {
  const PackedDib ramp = testing::MakePicture24(256, 32, [](std::int32_t x, std::int32_t) { return Bgr{x, x, x}; });
  auto reduced = ReduceDib(ramp, 1);
  ASSERT_TRUE(reduced.ok());
  EXPECT_EQ(reduced->colourTable()[0], (RgbQuad{0, 0, 0, 0}));
  EXPECT_EQ(reduced->colourTable()[1], (RgbQuad{255, 255, 255, 0}));
  EXPECT_LT(LargestTileError(ramp, *reduced, 16), 16.0);
}

TEST(ReduceDib, RefusesDepthsItCannotMake) {
  const PackedDib photo = testing::MakeSyntheticPhoto(10, 10);
  for (const int bits : {0, 2, 16, 32}) {
    auto reduced = ReduceDib(photo, bits);
    ASSERT_FALSE(reduced.ok());
    EXPECT_EQ(reduced.error(), ProcessingError::kUnsupportedDepth);
  }
  EXPECT_EQ(ReduceDib(PackedDib(), 8).error(), ProcessingError::kNoPicture);
}

}  // namespace
}  // namespace orvane
