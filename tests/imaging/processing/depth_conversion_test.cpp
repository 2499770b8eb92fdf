/*
 * Checks widening indexed packed pictures to deeper depths, and reading bitmaps of every depth
 * into 24-bit packed pictures. Test pictures come from DistinctPalette and Pattern, and results
 * are compared by colour through the fixtures, so indexed and 24-bit pictures can be compared
 * directly. Each widening is also undone with ReduceDib to show the colours come back exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "imaging/bitmap_conversion.h"
#include "imaging/processing/bitmap_conversion.h"
#include "imaging/processing/depth_widening.h"
#include "imaging/processing/reduce_dib.h"
#include "picture_fixtures.h"

namespace orvane {
namespace {

using testing::Bgr;

// Green is 255 - i, which differs for every i from 0 to 255, so no two entries of even a 256-entry
// palette share a colour.
std::vector<RgbQuad> DistinctPalette(std::size_t count) {
  std::vector<RgbQuad> palette;
  for (std::size_t i = 0; i < count; ++i)
    palette.push_back(RgbQuad{static_cast<std::uint8_t>(i * 17 % 256), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 101 % 256), 0});
  return palette;
}

// An indexed picture using every palette entry, with widths that leave
// partly filled bytes at the row ends.
PackedDib Pattern(int bits) {
  const auto palette = DistinctPalette(std::size_t{1} << bits);
  // The 13-pixel width leaves partial bytes at each row end. At 1 bit, 13 pixels fill one byte
  // plus 5 bits; at 4 bits they fill six bytes plus one nibble.
  return testing::MakeIndexed(13, 7, bits, palette, [bits](std::int32_t x, std::int32_t y) {
    return static_cast<unsigned>((x * 3 + y * 5) % (1 << bits));
  });
}

// Each widening must report the target depth and keep every pixel's colour. Reducing back to the
// source depth with ReduceDib must then return the original colours exactly.
TEST(DepthWidening, KeepsEveryColourAndReducesBackExactly) {
  using Widening = std::function<ProcessingResult<PackedDib>(const PackedDib&)>;
  const struct {
    const char* name;
    Widening widen;
    int from, to;
  } cases[] = {{"DIB1To4", DIB1To4, 1, 4}, {"DIB1To8", DIB1To8, 1, 8},    {"DIB1To24", DIB1To24, 1, 24},
               {"DIB4To8", DIB4To8, 4, 8}, {"DIB4To24", DIB4To24, 4, 24}, {"DIB8To24", DIB8To24, 8, 24}};
  for (const auto& c : cases) {
    const PackedDib source = Pattern(c.from);
    auto wide = c.widen(source);
    ASSERT_TRUE(wide.ok()) << c.name;
    EXPECT_EQ(wide->bitsPerPixel(), c.to) << c.name;
    EXPECT_EQ(testing::LargestDifference(source, *wide), 0) << c.name;
    auto back = ReduceDib(*wide, c.from);
    ASSERT_TRUE(back.ok()) << c.name;
    EXPECT_EQ(back->bitsPerPixel(), c.from);
    EXPECT_EQ(testing::LargestDifference(source, *back), 0) << c.name;
  }
}

// DIB4To8 given an 8-bit picture must fail with kUnsupportedDepth rather than convert it. An empty
// picture gives kNoPicture.
TEST(DepthWidening, TakesOnlyItsOwnSourceDepth) {
  auto wrong = DIB4To8(Pattern(8));
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error(), ProcessingError::kUnsupportedDepth);
  EXPECT_EQ(DIB8To24(PackedDib()).error(), ProcessingError::kNoPicture);
}

// One stored pixel is copied into row 1 of a 3×2 bitmap and read back at (0, 1), while (0, 0) must
// read black. In the 32-bit case the fourth byte, 99, must not show in the colour.
TEST(IDDBtoDIB, ReadsEveryBitmapDepthAsBlueGreenRed) {
  const struct {
    int bits;
    std::vector<std::uint8_t> bytes;  // the first pixel as stored
    Bgr expected;
  } cases[] = {
      {15, {0x00, 0x7c}, {0, 0, 255}},      // 5-5-5 red
      {15, {0x1f, 0x00}, {255, 0, 0}},      // 5-5-5 blue
      {16, {0xe0, 0x07}, {0, 255, 0}},      // 5-6-5 green
      {16, {0xff, 0xff}, {255, 255, 255}},  // 5-6-5 white
      {24, {1, 2, 3}, {1, 2, 3}},          {32, {4, 5, 6, 99}, {4, 5, 6}},
  };
  for (const auto& c : cases) {
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(3, 2, c.bits));
    std::copy(c.bytes.begin(), c.bytes.end(), bitmap.row(1));
    auto dib = IDDBtoDIB(bitmap);
    ASSERT_TRUE(dib.ok());
    EXPECT_EQ(dib->bitsPerPixel(), 24);
    EXPECT_EQ(testing::ColourAt(*dib, 0, 1), c.expected) << c.bits;
    EXPECT_EQ(testing::ColourAt(*dib, 0, 0), (Bgr{0, 0, 0})) << c.bits;
    // The packed copy that saving a bitmap writes reads the same colours.
    EXPECT_EQ(testing::ColourAt(DibFromBitmap(bitmap), 0, 1), c.expected) << "packed " << c.bits;
  }
}

// Indexed bitmaps of 1, 4 and 8 bits must keep their depth through ToBitmap. IDDBtoDIB must then
// return each pixel's palette colour.
TEST(IDDBtoDIB, AppliesThePaletteOfIndexedBitmapsAndRoundTrips) {
  for (const int bits : {1, 4, 8}) {
    const PackedDib source = Pattern(bits);
    const Bitmap bitmap = testing::ToBitmap(source);
    EXPECT_EQ(bitmap.bitsPerPixel(), bits);
    auto dib = IDDBtoDIB(bitmap);
    ASSERT_TRUE(dib.ok());
    EXPECT_EQ(testing::LargestDifference(source, *dib), 0) << bits;
  }
  EXPECT_EQ(IDDBtoDIB(Bitmap()).error(), ProcessingError::kNoPicture);
}

}  // namespace
}  // namespace orvane
