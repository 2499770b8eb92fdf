/*
 * Tests the packed DIB block: a 40-byte header, a colour table for depths up to 8 bits, then rows
 * padded to four bytes and stored bottom up. NewDib builds a block and refuses bad sizes, depths
 * and anything over the caller's limits. Adopt checks a raw block against its header, and FreeDib
 * empties a picture. A large freed block is expected to serve the next allocation of the same
 * pixel size, zero-filled.
 */
#include "imaging/packed_dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace orvane {
namespace {

std::int32_t HeaderField(const PackedDib& dib, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, dib.block().data() + offset, 4);
  return value;
}

TEST(NewDib, LaysOutHeaderTableAndPaddedRows) {
  const struct {
    int bits;
    std::int32_t width, height;
    std::size_t stride, colours;
  } cases[] = {{24, 5, 3, 16, 0}, {8, 5, 3, 8, 256}, {4, 5, 3, 4, 16}, {1, 33, 2, 8, 2}};
  for (const auto& c : cases) {
    PackedDib dib = NewDib({}, c.width, c.height, c.bits);
    ASSERT_FALSE(dib.empty()) << c.bits;
    // Rows pad to four bytes. Five pixels at 24 bits are 15 bytes, so 16; at 4 bits they are 3
    // bytes, so 4; 33 pixels at 1 bit are 5 bytes, so 8.
    EXPECT_EQ(dib.stride(), c.stride);
    EXPECT_EQ(dib.colourCount(), c.colours);
    // The block is the header, plus 4 bytes per table entry, plus stride times height: 40 + 0 + 16
    // × 3 = 88 for the 24-bit case.
    EXPECT_EQ(dib.block().size(), 40 + c.colours * 4 + c.stride * c.height);
    EXPECT_EQ(HeaderField(dib, 0), 40);
    EXPECT_EQ(HeaderField(dib, 20), static_cast<std::int32_t>(c.stride * c.height));
    EXPECT_EQ(HeaderField(dib, 24), 2953);
    EXPECT_EQ(HeaderField(dib, 28), 2953);
  }
}

TEST(NewDib, RowsAreStoredBottomUp) {
  PackedDib dib = NewDib({}, 2, 3, 24);
  ASSERT_FALSE(dib.empty());
  dib.row(0)[0] = 7;  // top row
  // With height 3, the top row lies last in memory, two strides past the start of the pixel bits.
  EXPECT_EQ(dib.bits()[2 * dib.stride()], 7);
}

TEST(NewDib, CopiesTheGivenPalette) {
  const std::array<RgbQuad, 2> palette{RgbQuad{1, 2, 3, 0}, RgbQuad{4, 5, 6, 0}};
  PackedDib dib = NewDib(palette, 4, 4, 8);
  ASSERT_EQ(dib.colourTable().size(), 256u);
  EXPECT_EQ(dib.colourTable()[1], palette[1]);
  EXPECT_EQ(dib.colourTable()[2], RgbQuad{});
}

TEST(NewDib, RefusesUnsupportedDepthsAndSizes) {
  EXPECT_TRUE(NewDib({}, 0, 5, 24).empty());
  EXPECT_TRUE(NewDib({}, 5, -1, 24).empty());
  EXPECT_TRUE(NewDib({}, 5, 5, 16).empty());
  EXPECT_TRUE(NewDib({}, 300000, 300000, 24).empty());
}

TEST(NewDib, HonoursTheCallersLimits) {
  // 100 x 100 at 24 bits is a block of 40 + 300 * 100 bytes.
  const struct {
    const char* what;
    ImageLimits limits;
    bool made;
  } cases[] = {
      {"defaults", ImageLimits{}, true},
      {"block just fits", {.maxAllocation = 30040}, true},
      {"block one byte over", {.maxAllocation = 30039}, false},
      {"too wide", {.maxWidth = 99}, false},
      {"too tall", {.maxHeight = 99}, false},
      {"too many pixels", {.maxPixels = 9999}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(NewDib({}, 100, 100, 24, c.limits).empty(), !c.made) << c.what;
}

TEST(PackedDib, AdoptChecksTheBlockAgainstItsHeader) {
  PackedDib source = NewDib({}, 3, 2, 24);
  const auto bytes = source.block();
  auto copy = [&](std::size_t size) {
    std::unique_ptr<std::uint8_t[], void (*)(void*)> block(
        static_cast<std::uint8_t*>(std::malloc(bytes.size())), std::free);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    // Adopt takes a malloc'd block with std::free as its deleter. Given a size one byte short of
    // what the header implies, it returns an empty picture.
    return PackedDib::Adopt(std::move(block), size);
  };
  EXPECT_FALSE(copy(bytes.size()).empty());
  EXPECT_TRUE(copy(bytes.size() - 1).empty());
}

TEST(FreeDib, LeavesThePictureEmpty) {
  PackedDib dib = NewDib({}, 2, 2, 24);
  FreeDib(dib);
  EXPECT_TRUE(dib.empty());
  EXPECT_EQ(dib.width(), 0);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// A photo-sized picture reuses the memory of one freed before it (its pages
// are touched already), and still comes zero-filled.
TEST(NewDib, LargePicturesReuseFreedBlocksZeroFilled) {
  PackedDib first = NewDib({}, 3000, 1000, 24);
  ASSERT_FALSE(first.empty());
  std::memset(first.bits(), 0xAB, first.stride() * 1000);
  const std::uint8_t* memory = first.bits();
  FreeDib(first);
  // 3000 × 1000 and 1000 × 3000 at 24 bits both need 9,000,000 pixel bytes (strides 9000 and
  // 3000), so the second can reuse the first's freed memory. The 0xAB fill shows whether it is
  // zeroed again.
  PackedDib second = NewDib({}, 1000, 3000, 24);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.bits(), memory);
  const auto pixels = second.block().subspan(kDibHeaderSize);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(second.width(), 1000);
  EXPECT_EQ(second.height(), 3000);
}

}  // namespace
}  // namespace orvane
