// Small pictures built byte by byte, one per format variant the readers
// must know, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/codec/codec_library.h"
#include "imaging/fit_size.h"
#include "imaging/readers/eps_reader.h"
#include "imaging/readers/icon_reader.h"
#include "imaging/readers/xar_reader.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "codec_fixtures.h"
#include "test_pictures.h"

namespace orvane {
namespace {

using test::Bgr;
using test::PixelAt;
using test::Put16;
using test::Put32;
using test::Bytes;
using test::BmpFile;
using test::PcxFile;
using test::TgaFile;

// Each entry is four bytes: blue, green, red and a reserved zero, so the 255 at byte 6 makes index
// 1 red.
const Bytes kFourColours = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // black, red, green, blue

TEST(rdbmpstreamdib, RunLengthAndMaskedVariants) {
  // RLE8, 4 x 2 stored bottom-up: bottom row red red green green, top row a literal blue black blue black.
  const Bytes rle8 = {2, 1, 2, 2, 0, 0, 0, 4, 3, 0, 3, 0, 0, 1};
  // BmpFile takes the depth, the compression (0 none, 1 RLE8, 2 RLE4, 3 bit masks), the width, the
  // height, the colour table and the pixel data.
  auto dib = rdbmpstreamdib(BmpFile(8, 1, 4, 2, kFourColours, rle8));
  ASSERT_TRUE(dib.ok());
  // PixelAt counts y from the top, so y 1 is the bottom row, which is stored first; Bgr lists blue
  // first, so {0, 0, 255} is red.
  EXPECT_TRUE(test::Near(PixelAt(*dib, 0, 1), Bgr{0, 0, 255}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*dib, 3, 1), Bgr{0, 255, 0}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*dib, 0, 0), Bgr{255, 0, 0}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*dib, 1, 0), Bgr{0, 0, 0}, 0));

  // RLE4: one row, a run of 3 alternating red/green, then end of picture.
  auto rle4 = rdbmpstreamdib(BmpFile(4, 2, 3, 1, kFourColours, {3, 0x12, 0, 1}));
  ASSERT_TRUE(rle4.ok());
  EXPECT_TRUE(test::Near(PixelAt(*rle4, 0, 0), Bgr{0, 0, 255}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*rle4, 1, 0), Bgr{0, 255, 0}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*rle4, 2, 0), Bgr{0, 0, 255}, 0));

  // 16 bits with 5-6-5 masks: pure green is 0x07E0.
  Bytes masked = BmpFile(16, 3, 2, 1, {}, {0xE0, 0x07, 0x1F, 0x00});
  // The three masks as little-endian 32-bit words: red 0xF800, green 0x07E0 and blue 0x001F.
  const Bytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  // Offset 54 lies just after the 14-byte file header and the 40-byte info header, where the masks
  // come ahead of the pixels.
  masked.insert(masked.begin() + 54, masks.begin(), masks.end());
  // Byte 10 is the low byte of the pixel-data offset, and 66 fits in it.
  masked[10] = 54 + 12;
  auto fromMasked = rdbmpstreamdib(masked);
  ASSERT_TRUE(fromMasked.ok());
  EXPECT_TRUE(test::Near(PixelAt(*fromMasked, 0, 0), Bgr{0, 255, 0}, 0));
  // The second pixel, 0x001F, is pure blue.
  EXPECT_TRUE(test::Near(PixelAt(*fromMasked, 1, 0), Bgr{255, 0, 0}, 0));

  // Top-down 32 bits.
  auto topDown = rdbmpstreamdib(BmpFile(32, 0, 1, -2, {}, {1, 2, 3, 0, 4, 5, 6, 0}));
  ASSERT_TRUE(topDown.ok());
  EXPECT_TRUE(test::Near(PixelAt(*topDown, 0, 0), Bgr{1, 2, 3}, 0));
}

TEST(rdbmpstreamdib, ReducesByPickingPixelsAndRefusesNonsense) {
  Bytes pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i), 0, 0});
  // The second argument 4 divides each side, so 8 x 8 becomes 2 x 2.
  auto quarter = rdbmpstreamdib(BmpFile(24, 0, 8, 8, {}, pixels), 4);
  ASSERT_TRUE(quarter.ok());
  EXPECT_EQ(quarter->width(), 2);
  EXPECT_EQ(quarter->height(), 2);
  // A width of 0 is refused as corrupt.
  EXPECT_EQ(rdbmpstreamdib(BmpFile(24, 0, 0, 8, {}, pixels)).error(), ImagingError::kCorrupt);
  // 70000 x 70000 yields kTooLarge rather than kCorrupt, even though 192 bytes of pixels could not
  // fill it either.
  EXPECT_EQ(rdbmpstreamdib(BmpFile(24, 0, 70000, 70000, {}, pixels)).error(), ImagingError::kTooLarge);
  // Compression 4 is not one this reader decodes.
  EXPECT_EQ(rdbmpstreamdib(BmpFile(24, 4, 8, 8, {}, pixels)).error(), ImagingError::kUnsupported);
}

// Index 0 is grey, so pixels the data never paints (black) are told from index 0.
const Bytes kGreyFirst = {80, 80, 80, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // grey, red, green, blue
// Colours in blue, green, red order; kBlack is how pixels read when the data never paints them.
constexpr Bgr kGrey{80, 80, 80}, kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kBlack{0, 0, 0};

struct Expected {
  std::int32_t x, y;  // y counts from the top
  Bgr colour;
};

// An OS/2 BMP: the first version's 12-byte header with 3-byte colours, or
// the second version's header cut to `headerSize` bytes with 4-byte ones.
Bytes Os2BmpFile(std::uint32_t headerSize, std::int32_t width, std::int32_t height, const Bytes& palette,
                 const Bytes& pixels) {
  // The file header: signature, file size, a reserved word and the pixel-data offset.
  Bytes out = {'B', 'M'};
  // Pixels start after the 14-byte file header, the info header and the colour table: 14 + 12 + 6
  // = 32 in the first-version case below.
  const auto offset = static_cast<std::uint32_t>(14 + headerSize + palette.size());
  Put32(out, static_cast<std::uint32_t>(offset + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, headerSize);
  // The 12-byte header stores width and height as 16-bit values, while the longer headers use 32
  // bits.
  if (headerSize == 12) {
    Put16(out, static_cast<unsigned>(width));
    Put16(out, static_cast<unsigned>(height));
  } else {
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
  }
  // One plane at 8 bits per pixel.
  Put16(out, 1);
  Put16(out, 8);
  // Pads the info header with zeros up to headerSize; at 12 and 16 bytes the fields above already
  // fill it, and at 64 it grows from 30 to 78 bytes.
  out.resize(14 + headerSize, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

TEST(rdbmpstreamdib, VariantsOtherWritersMake) {
  // In the odd RLE4 literal, 0, 5 opens five nibbles (1, 2, 3, 1, 2) held in three bytes, and one
  // zero byte pads them to an even count. The run 1, 0x30 then paints index 3, blue, at x 5.
  const struct {
    const char* name;
    Bytes file;
    std::int32_t width, height;
    std::vector<Expected> pixels;
  } cases[] = {
      {"RLE8 end of line leaves the rest of the row black",
       BmpFile(8, 1, 4, 2, kGreyFirst, {2, 1, 0, 0, 4, 2, 0, 1}), 4, 2,
       {{0, 1, kRed}, {1, 1, kRed}, {2, 1, kBlack}, {3, 0, kGreen}}},
      {"RLE8 delta moves right and down, skipped pixels black",
       BmpFile(8, 1, 4, 3, kGreyFirst, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}), 4, 3,
       {{0, 2, kRed}, {1, 2, kBlack}, {3, 1, kBlue}, {0, 1, kBlack}, {0, 0, kBlack}}},
      {"RLE8 end of picture early", BmpFile(8, 1, 2, 2, kGreyFirst, {1, 2, 0, 1}), 2, 2,
       {{0, 1, kGreen}, {1, 1, kBlack}, {0, 0, kBlack}}},
      {"RLE8 painting index 0 shows its colour", BmpFile(8, 1, 2, 1, kGreyFirst, {1, 0, 0, 1}), 2, 1,
       {{0, 0, kGrey}, {1, 0, kBlack}}},
      {"RLE4 literal of an odd byte count is padded",
       BmpFile(4, 2, 6, 1, kGreyFirst, {0, 5, 0x12, 0x31, 0x20, 0, 1, 0x30, 0, 1}), 6, 1,
       {{0, 0, kRed}, {2, 0, kBlue}, {4, 0, kGreen}, {5, 0, kBlue}}},
      {"RLE4 run alternates its two indices", BmpFile(4, 2, 3, 1, kGreyFirst, {3, 0x13, 0, 1}), 3, 1,
       {{0, 0, kRed}, {1, 0, kBlue}, {2, 0, kRed}}},
      {"top-down RLE8", BmpFile(8, 1, 2, -2, kGreyFirst, {2, 1, 0, 0, 2, 3, 0, 1}), 2, 2,
       {{0, 0, kRed}, {1, 0, kRed}, {0, 1, kBlue}}},
      {"index past the colour table reads black", BmpFile(8, 0, 2, 1, kGreyFirst, {1, 200, 0, 0}), 2, 1,
       {{0, 0, kRed}, {1, 0, kBlack}}},
      {"OS/2 first version, colour table shorter than 256 entries",
       Os2BmpFile(12, 2, 1, {0, 0, 255, 255, 0, 0}, {1, 0, 0, 0}), 2, 1, {{0, 0, kBlue}, {1, 0, kRed}}},
      {"OS/2 second version, 16-byte header", Os2BmpFile(16, 2, 1, kGreyFirst, {3, 0, 0, 0}), 2, 1,
       {{0, 0, kBlue}, {1, 0, kGrey}}},
      {"OS/2 second version, 64-byte header", Os2BmpFile(64, 2, 1, kGreyFirst, {2, 1, 0, 0}), 2, 1,
       {{0, 0, kGreen}, {1, 0, kRed}}},
  };
  // Each case checks the size and the listed pixels exactly. In the delta case a red pixel is
  // painted bottom left, then 0, 2, 2, 1 moves two right and one row up the picture. The blue
  // pixel lands at x 3 of the middle row, and every skipped pixel reads black.
  for (const auto& c : cases) {
    // In the first OS/2 version the colour table holds three-byte entries: 0, 0, 255 makes index 0
    // red and 255, 0, 0 makes index 1 blue, so pixels 1, 0 read blue then red.
    auto dib = rdbmpstreamdib(c.file);
    ASSERT_TRUE(dib.ok()) << c.name;
    EXPECT_EQ(dib->width(), c.width) << c.name;
    // In the uncompressed case, indices 1 and 200 read red then black, because the four-entry
    // table has no index 200.
    EXPECT_EQ(dib->height(), c.height) << c.name;
    for (const Expected& e : c.pixels) {
      const Bgr got = PixelAt(*dib, e.x, e.y);
      EXPECT_TRUE(test::Near(got, e.colour, 0))
          << c.name << " at " << e.x << "," << e.y << ": " << got.blue << " " << got.green << " " << got.red;
    }
  }
}

TEST(rdpcxstreamdib, ReadsEveryDepth) {
  // 8 bits: a run of three index 1, one index 2, with the 256-colour table at the end.
  Bytes eight = PcxFile(8, 1, 4, 1, {}, {0xC3, 1, 2});
  // A 0x0C byte opens the 256-colour table after the picture data.
  eight.push_back(0x0C);
  // Entries are red, green and blue, three bytes each; index 2 starts at byte 6, so byte 8 is its
  // blue.
  Bytes table(768, 0);
  table[3] = 200;  // index 1 red
  table[8] = 100;  // index 2 blue
  eight.insert(eight.end(), table.begin(), table.end());
  auto dib8 = rdpcxstreamdib(eight);
  ASSERT_TRUE(dib8.ok());
  EXPECT_TRUE(test::Near(PixelAt(*dib8, 2, 0), Bgr{0, 0, 200}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*dib8, 3, 0), Bgr{100, 0, 0}, 0));

  // 24 bits: red, green and blue planes of two pixels each.
  auto dib24 = rdpcxstreamdib(PcxFile(8, 3, 2, 1, {}, {10, 20, 30, 40, 50, 60}));
  ASSERT_TRUE(dib24.ok());
  EXPECT_TRUE(test::Near(PixelAt(*dib24, 1, 0), Bgr{60, 40, 20}, 0));

  // 4 bits as four 1-bit planes: pixel 0 has planes 1 and 3 set, index 10.
  const Bytes palette16 = [] {
    // The header's 16 three-byte entries; entry 10 starts at byte 30.
    Bytes p(48, 0);
    p[30] = 7;
    p[31] = 8;
    p[32] = 9;  // entry 10
    return p;
  }();
  // Each plane line is 2 bytes; 0x80 in the second and fourth planes adds 2 and 8 for pixel 0.
  auto dib4 = rdpcxstreamdib(PcxFile(1, 4, 1, 1, palette16, {0, 0, 0x80, 0, 0, 0, 0x80, 0}));
  ASSERT_TRUE(dib4.ok());
  EXPECT_TRUE(test::Near(PixelAt(*dib4, 0, 0), Bgr{9, 8, 7}, 0));

  // 1 bit: black and white.
  auto dib1 = rdpcxstreamdib(PcxFile(1, 1, 2, 1, {}, {0x40, 0}));
  ASSERT_TRUE(dib1.ok());
  EXPECT_TRUE(test::Near(PixelAt(*dib1, 0, 0), Bgr{0, 0, 0}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*dib1, 1, 0), Bgr{255, 255, 255}, 0));

  // Two planes of 8 bits is a layout the reader refuses.
  EXPECT_FALSE(rdpcxstreamdib(PcxFile(8, 2, 2, 1, {}, {1, 2, 3, 4})).ok());
}

TEST(rdtgastreamdib, ReadsBothOrientationsRunLengthAndEveryDepth) {
  // 2 x 2 true colour, bottom-up (descriptor 0): the first stored pixel is bottom left.
  const Bytes stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // TgaFile takes the image type, depth, descriptor, width, height, colour map, map entry depth
  // and pixel data; descriptor bit 0x20 puts the origin at the top and 0x10 at the right.
  auto bottomUp = rdtgastreamdib(TgaFile(2, 24, 0x00, 2, 2, {}, 0, stored));
  ASSERT_TRUE(bottomUp.ok());
  EXPECT_TRUE(test::Near(PixelAt(*bottomUp, 0, 1), Bgr{1, 2, 3}, 0));
  auto topDown = rdtgastreamdib(TgaFile(2, 24, 0x20, 2, 2, {}, 0, stored));
  ASSERT_TRUE(topDown.ok());
  EXPECT_TRUE(test::Near(PixelAt(*topDown, 0, 0), Bgr{1, 2, 3}, 0));
  // 0x30 starts from the top right, so the first stored pixel lands at x 1 of the top row.
  auto mirrored = rdtgastreamdib(TgaFile(2, 24, 0x30, 2, 2, {}, 0, stored));
  ASSERT_TRUE(mirrored.ok());
  EXPECT_TRUE(test::Near(PixelAt(*mirrored, 1, 0), Bgr{1, 2, 3}, 0));

  // RLE 32 bits: a run of three, a raw packet of one, across the row end; alpha ignored.
  auto rle = rdtgastreamdib(TgaFile(10, 32, 0x28, 2, 2, {}, 0, {0x82, 10, 20, 30, 0, 0x00, 40, 50, 60, 0}));
  ASSERT_TRUE(rle.ok());
  EXPECT_TRUE(test::Near(PixelAt(*rle, 0, 1), Bgr{10, 20, 30}, 0));
  EXPECT_TRUE(test::Near(PixelAt(*rle, 1, 1), Bgr{40, 50, 60}, 0));

  // 16 bits 5-5-5: pure red.
  auto sixteen = rdtgastreamdib(TgaFile(2, 16, 0x20, 1, 1, {}, 0, {0x00, 0x7C}));
  ASSERT_TRUE(sixteen.ok());
  EXPECT_TRUE(test::Near(PixelAt(*sixteen, 0, 0), Bgr{0, 0, 255}, 0));

  // Colour-mapped 8 bits with a 24-bit map, and grey.
  auto mapped = rdtgastreamdib(TgaFile(1, 8, 0x20, 2, 1, {1, 2, 3, 4, 5, 6}, 24, {1, 0}));
  ASSERT_TRUE(mapped.ok());
  EXPECT_TRUE(test::Near(PixelAt(*mapped, 0, 0), Bgr{4, 5, 6}, 0));
  // Type 11 is run-length grey: a single run of 3 pixels of 77.
  auto grey = rdtgastreamdib(TgaFile(11, 8, 0x20, 3, 1, {}, 0, {0x82, 77}));
  ASSERT_TRUE(grey.ok());
  EXPECT_TRUE(test::Near(PixelAt(*grey, 2, 0), Bgr{77, 77, 77}, 0));

  // A depth of 12 bits is refused.
  EXPECT_FALSE(rdtgastreamdib(TgaFile(2, 12, 0x20, 2, 2, {}, 0, stored)).ok());
}

TEST(rdtgastreamdib, VariantsOtherWritersMake) {
  // Stored pixels A, B, C, D of a 2 x 2 picture land by the corner the file starts from.
  const Bytes stored = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  const Bgr a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4};
  // Little-endian 5-5-5 words: 0x7C00 is red and 0x03E0 is green.
  const Bytes redThenGreen15 = {0x00, 0x7C, 0xE0, 0x03};
  const struct {
    const char* name;
    Bytes file;
    std::vector<Expected> pixels;
  } cases[] = {
      {"from the bottom left", TgaFile(2, 24, 0x00, 2, 2, {}, 0, stored), {{0, 1, a}, {1, 1, b}, {0, 0, c}, {1, 0, d}}},
      {"from the bottom right", TgaFile(2, 24, 0x10, 2, 2, {}, 0, stored),
       {{1, 1, a}, {0, 1, b}, {1, 0, c}, {0, 0, d}}},
      {"from the top left", TgaFile(2, 24, 0x20, 2, 2, {}, 0, stored), {{0, 0, a}, {1, 0, b}, {0, 1, c}, {1, 1, d}}},
      {"from the top right", TgaFile(2, 24, 0x30, 2, 2, {}, 0, stored), {{1, 0, a}, {0, 0, b}, {1, 1, c}, {0, 1, d}}},
      {"run-length from the bottom right", TgaFile(10, 24, 0x10, 2, 1, {}, 0, {0x00, 1, 1, 1, 0x80, 2, 2, 2}),
       {{1, 0, a}, {0, 0, b}}},
      {"colour map of 15-bit entries", TgaFile(1, 8, 0x20, 2, 1, redThenGreen15, 15, {1, 0}),
       {{0, 0, kGreen}, {1, 0, kRed}}},
      {"colour map of 16-bit entries, the top bit unused",
       TgaFile(1, 8, 0x20, 2, 1, {0x00, 0xFC, 0xE0, 0x83}, 16, {0, 1}), {{0, 0, kRed}, {1, 0, kGreen}}},
      {"grey with alpha", TgaFile(3, 16, 0x28, 2, 1, {}, 0, {77, 255, 10, 0}),
       {{0, 0, {77, 77, 77}}, {1, 0, {10, 10, 10}}}},
      {"run-length grey with alpha", TgaFile(11, 16, 0x28, 3, 1, {}, 0, {0x82, 60, 128}),
       {{0, 0, {60, 60, 60}}, {2, 0, {60, 60, 60}}}},
  };
  // In the 16-bit map, 0xFC00 and 0x83E0 have the top bit set yet read as red and green. In grey
  // with alpha, each pixel's second byte is alpha and leaves the grey unchanged.
  for (const auto& t : cases) {
    // From the bottom right, a raw packet of A and then a run of one B fill the row from right to
    // left.
    auto dib = rdtgastreamdib(t.file);
    ASSERT_TRUE(dib.ok()) << t.name;
    for (const Expected& e : t.pixels) {
      const Bgr got = PixelAt(*dib, e.x, e.y);
      EXPECT_TRUE(test::Near(got, e.colour, 0))
          << t.name << " at " << e.x << "," << e.y << ": " << got.blue << " " << got.green << " " << got.red;
    }
  }
}

TEST(rdpcdstreamdib, ConvertsPhotoYccOfTheBaseResolutionAndTurnsIt) {
  // Luma 140 with neutral chroma (156, 137) is a grey of about 190.
  const struct {
    std::uint8_t rotation;
    PictureSize size;
  } cases[] = {{0, {768, 512}}, {1, {512, 768}}, {3, {512, 768}}};
  for (const auto& c : cases) {
    // Image data starts at 0x30000. Each pair of base rows takes 2304 bytes: two luma rows of 768,
    // then 384 bytes of each chroma. 256 pairs make the 512 rows.
    Bytes pcd(0x30000 + 256 * 2304, 0);
    std::memcpy(&pcd[0x800], "PCD_IPI", 7);
    // The rotation byte: 1 and 3 give a 512 x 768 picture, while 0 keeps 768 x 512.
    pcd[0xE02] = c.rotation;
    for (std::size_t pair = 0; pair < 256; ++pair) {
      std::uint8_t* p = &pcd[0x30000 + pair * 2304];
      std::fill_n(p, 1536, 140);
      std::fill_n(p + 1536, 384, 156);
      // Chroma 156 and then 137 across the pair: the neutral values.
      std::fill_n(p + 1920, 384, 137);
    }
    // One red-leaning chroma pair at the top left.
    pcd[0x30000 + 1920] = 200;
    auto dib = rdpcdstreamdib(pcd);
    ASSERT_TRUE(dib.ok());
    EXPECT_EQ(dib->width(), c.size.width);
    EXPECT_EQ(dib->height(), c.size.height);
    // The centre is checked within 1, and every rotation must give the same grey there.
    EXPECT_TRUE(test::Near(PixelAt(*dib, dib->width() / 2, dib->height() / 2), Bgr{190, 190, 190}, 1));
    // Cut to where the image data would begin, the file is reported as too short.
    pcd.resize(0x30000);
    EXPECT_EQ(rdpcdstreamdib(pcd).error(), ImagingError::kTooShort);
  }
  Bytes unrotated(0x30000 + 256 * 2304, 0);
  std::memcpy(&unrotated[0x800], "PCD_IPI", 7);
  // Here every byte from 0x30000 onward is 140, for luma and both chroma alike.
  std::fill(unrotated.begin() + 0x30000, unrotated.end(), 140);
  unrotated[0x30000 + 1920] = 200;
  // The rotation byte is 0, so the first pair's chroma stays at the top left.
  auto dib = rdpcdstreamdib(unrotated);
  ASSERT_TRUE(dib.ok());
  const Bgr corner = PixelAt(*dib, 0, 0);
  // Raising the first second-chroma sample to 200 pushes the corner's red well above its blue.
  EXPECT_GT(corner.red, corner.blue + 50);
}

Bytes IconFile(const Bytes& image, int size, int bits) {
  Bytes out;
  // The directory: reserved 0, type 1 and one entry, then the entry's width, height, colour count
  // and reserved byte.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.insert(out.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), 0, 0});
  // Planes, depth, image size and the image's offset; 6 bytes of directory plus 16 of entry make
  // the offset 22.
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, static_cast<std::uint32_t>(image.size()));
  Put32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

Bytes IconBitmap(int bits, const Bytes& palette, const Bytes& pixels, const Bytes& mask) {
  // The height is doubled, to 4 for a 2-row icon, because an icon image holds both colour rows and
  // mask rows; the 14-byte file header is dropped and the mask is appended.
  Bytes bmp = BmpFile(bits, 0, 2, 2 * 2, palette, pixels);
  Bytes image(bmp.begin() + 14, bmp.end());
  image.insert(image.end(), mask.begin(), mask.end());
  return image;
}

TEST(DecodeIcon, MaskAndAlphaShowWhite) {
  // 2 x 2 at 24 bits (rows of 8 bytes), bottom-up; the mask hides the top-right pixel.
  const Bytes pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  // 1-bit mask rows padded to 4 bytes, bottom row first; 0x40 sets the second bit of the top row.
  const Bytes mask = {0, 0, 0, 0, 0x40, 0, 0, 0};
  auto icon = DecodeIcon(IconFile(IconBitmap(24, {}, pixels, mask), 2, 24));
  ASSERT_TRUE(icon.ok());
  // The decoder reports 8 for this 24-bit image.
  EXPECT_EQ(icon->bits, 8);
  EXPECT_TRUE(test::Near(PixelAt(icon->dib, 0, 1), Bgr{1, 2, 3}, 0));
  // The masked pixel reads white.
  EXPECT_TRUE(test::Near(PixelAt(icon->dib, 1, 0), Bgr{255, 255, 255}, 0));

  // 32 bits with alpha: half-transparent black becomes mid grey.
  const Bytes rgba = {0, 0, 0, 128, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255};
  auto alpha = DecodeIcon(IconFile(IconBitmap(32, {}, rgba, Bytes(8, 0)), 2, 32));
  ASSERT_TRUE(alpha.ok());
  // Black at alpha 128 over white gives about 255 x (255 - 128) / 255 = 127.
  EXPECT_TRUE(test::Near(PixelAt(alpha->dib, 0, 1), Bgr{127, 127, 127}, 1));
  // Alpha 0 leaves the white behind the pixel.
  EXPECT_TRUE(test::Near(PixelAt(alpha->dib, 0, 0), Bgr{255, 255, 255}, 0));

  // A PNG image inside the icon.
  auto png = wrpngstreamdib(test::GradientPicture(3, 3), 24);
  // The entry's bytes are a whole PNG rather than a bitmap without its file header, and its width
  // of 3 is read from it.
  auto fromPng = DecodeIcon(IconFile(*png, 3, 32));
  ASSERT_TRUE(fromPng.ok());
  EXPECT_EQ(fromPng->dib.width(), 3);

  // A directory that lists one entry but holds none is refused.
  EXPECT_FALSE(DecodeIcon(Bytes{0, 0, 1, 0, 0, 0}).ok());
}

// An icon directory of several entries; `type` 2 makes it a cursor, whose
// entries hold a hot spot where icons keep planes and depth.
Bytes IconDirectory(int type, const std::vector<Bytes>& images, int size, std::uint32_t listedSize = 0) {
  Bytes out;
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(type));
  Put16(out, static_cast<unsigned>(images.size()));
  // Images start after 6 bytes of directory and 16 bytes per entry (38 for two images), each one
  // following the one before.
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const Bytes& image : images) {
    out.insert(out.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), 0, 0});
    Put16(out, 1);                     // planes, or the hot spot's x
    Put16(out, type == 2 ? 1 : 24);  // depth, or the hot spot's y
    // When listedSize is given, it replaces the entry's true size.
    Put32(out, listedSize ? listedSize : static_cast<std::uint32_t>(image.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(image.size());
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

// The 2 x 2 image with a version-5 header whose colour profile lies where the mask would be.
Bytes WithProfileForMask(const Bytes& image) {
  // 124 bytes is the version-5 info header; the 40-byte header is kept and zero-padded up to it,
  // and byte 0 takes the new size.
  constexpr std::size_t kV5 = 124;
  Bytes out(image.begin(), image.begin() + 40);
  out.resize(kV5, 0);
  out[0] = kV5;
  // Two rows of 8 colour bytes follow, and the mask is left out.
  const std::size_t colourBytes = 2 * 8;
  out.insert(out.end(), image.begin() + 40, image.begin() + 40 + colourBytes);
  // Eight bytes of 0xFF sit where the mask would start; read as a mask, they would hide every
  // pixel.
  const Bytes profile = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  out.insert(out.end(), profile.begin(), profile.end());
  for (int i = 0; i < 4; ++i) {
    // Bytes 112 and 116 of the version-5 header hold the profile's offset from the header's start,
    // 124 + 16 = 140, and its size, 8.
    out[112 + i] = static_cast<std::uint8_t>((kV5 + colourBytes) >> (8 * i));
    out[116 + i] = static_cast<std::uint8_t>(profile.size() >> (8 * i));
  }
  return out;
}

TEST(DecodeIcon, BelievesOnlyWhatTheImageBytesHold) {
  // 2 x 2 at 24 bits, bottom-up rows of 8 bytes; no pixel masked.
  const Bytes pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const Bytes image = IconBitmap(24, {}, pixels, Bytes(8, 0));
  const Bytes other = IconBitmap(24, {}, Bytes(16, 200), Bytes(8, 0));
  // The width at bytes 4 to 7 becomes 65535 and the height at bytes 8 to 11 twice that, since icon
  // images store double height.
  Bytes claimsHuge = image;  // the header claims 65535 x 65535
  for (int i = 0; i < 4; ++i) {
    claimsHuge[4 + i] = static_cast<std::uint8_t>(65535u >> (8 * i));
    claimsHuge[8 + i] = static_cast<std::uint8_t>((2u * 65535u) >> (8 * i));
  }
  // The top-left pixel comes from the second stored row, and the bottom-right from the second
  // pixel of the first stored row.
  const Bgr top{7, 8, 9}, bottom{4, 5, 6}, grey{200, 200, 200};
  const struct {
    const char* name;
    Bytes file;
    bool reads;
    Bgr topLeft, bottomRight;
  } cases[] = {
      {"cursor", IconDirectory(2, {image}, 2), true, top, bottom},
      {"listed size too small for a header", IconDirectory(1, {image}, 2, 8), true, top, bottom},
      {"equal images: the later wins", IconDirectory(1, {image, other}, 2), true, grey, grey},
      {"header larger than its entry: the directory's size", IconDirectory(1, {claimsHuge}, 2), true, top, bottom},
      {"header and directory larger than the entry", IconDirectory(1, {claimsHuge}, 200), false, {}, {}},
      {"colour profile where the mask would be", IconDirectory(1, {WithProfileForMask(image)}, 2), true, top, bottom},
  };
  // Each case states whether it reads; when it does, the picture is 2 x 2 with the two corner
  // colours. With a directory size of 2 the huge header gives way to the directory, but at 200
  // both claims exceed the bytes and the read fails as corrupt.
  for (const auto& c : cases) {
    auto icon = DecodeIcon(c.file);
    ASSERT_EQ(icon.ok(), c.reads) << c.name;
    if (!c.reads) {
      EXPECT_EQ(icon.error(), ImagingError::kCorrupt) << c.name;
      continue;
    }
    EXPECT_EQ(icon->dib.width(), 2) << c.name;
    EXPECT_EQ(icon->dib.height(), 2) << c.name;
    EXPECT_TRUE(test::Near(PixelAt(icon->dib, 0, 0), c.topLeft, 0)) << c.name;
    EXPECT_TRUE(test::Near(PixelAt(icon->dib, 1, 1), c.bottomRight, 0)) << c.name;
  }
}

Bytes EpsFile(const Bytes& tiff) {
  // The four-byte magic, then six 32-bit fields (PostScript offset and length, two zeros, TIFF
  // offset and length) and a 16-bit checksum: 4 + 24 + 2 = 30 bytes.
  Bytes out = {0xC5, 0xD0, 0xD3, 0xC6};
  const std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n";
  Put32(out, 30);  // the header is 30 bytes
  Put32(out, static_cast<std::uint32_t>(ps.size()));
  Put32(out, 0);
  Put32(out, 0);
  // The TIFF follows the header and the PostScript text.
  Put32(out, static_cast<std::uint32_t>(30 + ps.size()));
  Put32(out, static_cast<std::uint32_t>(tiff.size()));
  Put16(out, 0xFFFF);
  out.insert(out.end(), ps.begin(), ps.end());
  out.insert(out.end(), tiff.begin(), tiff.end());
  return out;
}

TEST(EpsPreview, ReadsTheTiffPreviewAndOnlyWithTheBinaryHeader) {
  testing::TempFolder folder;
  auto tiff = writetiffstreamdib(test::GradientPicture(10, 6), kTiffNone, 24);
  ASSERT_TRUE(tiff.ok());
  // Tags 258 and 277 hold 8 bits per sample and 3 samples per pixel for the 24-bit picture.
  EXPECT_EQ(readtagstream(*tiff, 258), 8u);
  EXPECT_EQ(readtagstream(*tiff, 277), 3u);
  auto picture = ReadEpsPreview(folder.writeBytes("p.eps", EpsFile(*tiff)));
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture->width, 10);
  EXPECT_EQ(picture->height, 6);
  EXPECT_EQ(picture->bits, 8);
  // The preview decodes to exactly the same pixels.
  EXPECT_EQ(test::MaxDifference(picture->dib, test::GradientPicture(10, 6)), 0);

  const std::string plain = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n";
  // Text alone, without the binary header, gives no preview.
  EXPECT_FALSE(ReadEpsPreview(folder.writeBytes("plain.eps", Bytes(plain.begin(), plain.end()))).ok());
}

TEST(readtiffstream, RefusesSampleCountsThatOnlySizeHugeBuffers) {
  // A fuzzed EPS preview declared 65535 samples per pixel; libtiff then
  // cleared a gigabyte-sized strip buffer before failing.
  const auto eps = testing::ReadWholeFileBytes(std::string(ORVANE_SOURCE_DIR) +
                                 "/fuzz/corpus/eps/regression-huge-samples-per-pixel.eps");
  ASSERT_FALSE(eps.empty());
  // The reader answers kUnsupported for that file.
  EXPECT_EQ(DecodeEpsPreview(eps).error(), ImagingError::kUnsupported);
  auto tiff = writetiffstreamdib(test::GradientPicture(12, 8), kTiffNone, 24);
  ASSERT_TRUE(tiff.ok());
  // The same claim on a freshly written TIFF is refused by readtiffstream as well.
  ASSERT_TRUE(writetagstream(*tiff, 277, 65535));
  EXPECT_FALSE(readtiffstream(*tiff).ok());
}

TEST(TiffTags, ReadAndReplaceInPlace) {
  auto tiff = writetiffstreamdib(test::GradientPicture(4, 4), kTiffNone, 24);
  ASSERT_TRUE(tiff.ok());
  // Tag 277 holds a single value, kept inside the entry itself.
  ASSERT_TRUE(writetagstream(*tiff, 277, 1));
  EXPECT_EQ(readtagstream(*tiff, 277), 1u);
  ASSERT_TRUE(writetagstream(*tiff, 258, 16));  // three values stored apart from the entry
  EXPECT_EQ(readtagstream(*tiff, 258), 16u);
  // A tag the file lacks gives no value.
  EXPECT_FALSE(readtagstream(*tiff, 999).has_value());
  // 70000 is refused for this tag.
  EXPECT_FALSE(writetagstream(*tiff, 277, 70000));
}

TEST(GifStream, DecodesThroughTheRegistry) {
  PictureReaders readers;
  // The registered reader returns a 3 x 2 gradient for any bytes it is given.
  readers.registeredFormat = [](std::span<const std::uint8_t>) -> ReadResult {
    return PictureWithBits(test::GradientPicture(3, 2), 8);
  };
  // A GIF89a signature, then width 3 and height 2 as little-endian 16-bit values.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0};
  auto dib = rdgifstreamdib(gif, readers);
  ASSERT_TRUE(dib.ok());
  EXPECT_EQ(dib->width(), 3);
  // With no registered reader, the GIF gives kNoReader.
  EXPECT_EQ(rdgifstreamdib(gif, PictureReaders{}).error(), ImagingError::kNoReader);
  // Bytes that are not a GIF give kUnknownFormat, even with a reader present.
  EXPECT_EQ(rdgifstreamdib(Bytes{'B', 'M', 0, 0, 0, 0}, readers).error(), ImagingError::kUnknownFormat);
}

TEST(XarPreview, ReadsThePreviewBlockAfterTheHeader) {
  // 65 filler bytes, then a BMP at offset 65.
  Bytes xar(65, 'X');
  auto bmp = wrbmpstreamdib(test::GradientPicture(5, 4), 24);
  xar.insert(xar.end(), bmp->begin(), bmp->end());
  const PictureReaders none;
  // With no registry, the BMP at 65 is still decoded.
  auto picture = DecodeXarPreview(xar, none);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture->width, 5);

  // The registry gets the block first.
  PictureReaders registry;
  std::size_t seen = 0;
  // Records the size of the block it receives and then declines it.
  registry.registeredFormat = [&](std::span<const std::uint8_t> block) -> ReadResult {
    seen = block.size();
    return Fail(ImagingError::kUnknownFormat);
  };
  EXPECT_TRUE(DecodeXarPreview(xar, registry).ok());
  // The block ran from 65 to the end, which is the BMP's size, and decoding still succeeded after
  // the registry declined.
  EXPECT_EQ(seen, bmp->size());
  // 64 bytes end before offset 65 holds anything.
  EXPECT_FALSE(DecodeXarPreview(Bytes(64, 0), none).ok());
}

// A drawing as its writer lays it out: the signature, then records of tag, size and data.
struct XarRecord {
  std::uint32_t tag;
  Bytes data;
  std::uint32_t claimedSize = 0;  // when not 0, the size the record header gives instead
};

Bytes XarFile(const std::vector<XarRecord>& records, bool withSignature = true) {
  // Eight signature bytes, or eight 'x' bytes for a file without the signature.
  Bytes out = withSignature ? Bytes{'X', 'A', 'R', 'A', 0xA3, 0xA3, 0x0D, 0x0A} : Bytes(8, 'x');
  for (const XarRecord& record : records) {
    Put32(out, record.tag);
    // Each record header is the tag and the size, 32 bits each, followed by the data.
    Put32(out, record.claimedSize ? record.claimedSize : static_cast<std::uint32_t>(record.data.size()));
    out.insert(out.end(), record.data.begin(), record.data.end());
  }
  return out;
}

TEST(XarPreview, WalksTheRecordsToThePreview) {
  const Bytes bmp = *wrbmpstreamdib(test::GradientPicture(5, 4), 24);
  // 8 signature bytes, an 8-byte record header and 45 bytes, then the preview record's own 8-byte
  // header: 8 + 8 + 45 + 8 = 69.
  const Bytes header(45, 'h');  // the file header record of most drawings puts the preview at 69, not 65
  const struct {
    const char* name;
    Bytes file;
    bool shown;
  } cases[] = {
      {"preview record after the file header", XarFile({{2, header}, {61, bmp}}), true},
      {"preview record after several others",
       XarFile({{2, header}, {40, {}}, {1, {}}, {4114, {1, 2, 3, 4}}, {61, bmp}}), true},
      {"preview record running past the first 16 KB", XarFile({{2, Bytes(16380, 'h')}, {61, bmp}}), true},
      {"a record running past the file ends the walk", XarFile({{2, header, 1u << 30}, {61, bmp}}), false},
      {"compressed records end the walk", XarFile({{2, header}, {30, {0, 0, 0, 0}}, {61, bmp}}), false},
      {"the end-of-file record ends the walk", XarFile({{2, header}, {0, {}}, {61, bmp}}), false},
      {"no walk without the signature", XarFile({{2, header}, {61, bmp}}, false), false},
      {"a preview record holding no picture", XarFile({{2, header}, {61, Bytes(40, 'p')}}), false},
  };
  const PictureReaders none;
  const testing::TempFolder folder;
  // Each case is decoded both from memory and from a file, and both must agree on whether a
  // preview shows. The 16380-byte header record places the preview beyond 8 + 8 + 16380 = 16396
  // bytes, past the first 16 KB.
  for (const auto& c : cases) {
    auto inMemory = DecodeXarPreview(c.file, none);
    EXPECT_EQ(inMemory.ok(), c.shown) << c.name;
    if (inMemory) {
      EXPECT_EQ(inMemory->width, 5) << c.name;
    }
    auto fromFile = ReadXarPreview(folder.writeBytes("drawing.xar", c.file), none);
    EXPECT_EQ(fromFile.ok(), c.shown) << c.name;
    if (fromFile) {
      EXPECT_EQ(fromFile->height, 4) << c.name;
    }
  }
}

TEST(XarPreview, TheBlockAfterTheHeaderComesFirst) {
  // A picture at 65 wins over a preview record further on.
  Bytes file = XarFile({{2, Bytes(49, 'h')}});
  const Bytes first = *wrbmpstreamdib(test::GradientPicture(3, 2), 24);
  file.insert(file.end(), first.begin(), first.end());
  const Bytes record = XarFile({{61, *wrbmpstreamdib(test::GradientPicture(7, 7), 24)}});
  // Skipping the second signature's 8 bytes appends only the preview record.
  file.insert(file.end(), record.begin() + 8, record.end());
  auto picture = DecodeXarPreview(file, PictureReaders{});
  ASSERT_TRUE(picture.ok());
  // A width of 3 means the picture at 65 was used, not the 7 x 7 preview record.
  EXPECT_EQ(picture->width, 3);
}

}  // namespace
}  // namespace orvane
