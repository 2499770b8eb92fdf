/*
 * Checks that pictures come out upright for the eight orientation values. ApplyOrientation is run
 * on a 3 by 2 block picture and on a 4-bit indexed row. LoadPictureDib is run on JPEG and TIFF
 * files carrying the value in an EXIF block or a TIFF tag. kShown gives, for each value, the shown
 * grid and which stored block lands in each cell; BlockAt reads a block's number back from its
 * colour, and ExpectShown checks a whole picture against one entry. RecordedSize catches the size
 * reported through the context's info sink.
 */
#include "imaging/orientation.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cstring>

#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/load_picture.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

constexpr int kBlock = 16;

// Stored blocks   0 1 2   and how each orientation shows them, row by row
//                 3 4 5   (from the EXIF definitions of the eight values).
struct Shown {
  int orientation;
  int columns, rows;
  std::array<int, 6> blocks;
};
constexpr Shown kShown[] = {
    {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
    {4, 3, 2, {3, 4, 5, 0, 1, 2}}, {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
    {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}},
};

int BlockAt(const PackedDib& dib, int column, int row, int block) {
  const test::Bgr p = test::PixelAt(dib, column * block + block / 2, row * block + block / 2);
  // Each channel above 128 gives one bit (blue 1, green 2, red 4), so the block's centre colour
  // reads as a number from 0 to 7. The tables hold only if test::BlockPicture colours stored block
  // n so that this returns n.
  return (p.blue > 128 ? 1 : 0) | (p.green > 128 ? 2 : 0) | (p.red > 128 ? 4 : 0);
}

void ExpectShown(const PackedDib& dib, const Shown& shown, int block) {
  ASSERT_EQ(dib.width(), shown.columns * block) << shown.orientation;
  ASSERT_EQ(dib.height(), shown.rows * block) << shown.orientation;
  // Shown cell i sits at column i % columns and row i / columns. For orientation 6, with 2
  // columns, cell 2 is column 0, row 1, and must hold stored block 4.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(BlockAt(dib, i % shown.columns, i / shown.columns, block), shown.blocks[i])
        << "orientation " << shown.orientation << " block " << i;
  }
}

// A JPEG with an EXIF block that holds only the orientation.
std::vector<std::uint8_t> JpegWithOrientation(int orientation) {
  auto jpeg = EncodeJpeg(test::BlockPicture(3, 2, kBlock), 95).value();
  // A little-endian TIFF header follows the Exif prefix, with the first IFD at offset 8. It holds
  // one entry: tag 274, type 3, count 1, with the value in the first two of its four bytes. A zero
  // next-IFD offset ends it.
  std::vector<std::uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0};
  test::Put32(exif, 8);
  test::Put16(exif, 1);
  test::Put16(exif, 274);
  test::Put16(exif, 3);
  test::Put32(exif, 1);
  test::Put16(exif, static_cast<unsigned>(orientation));
  test::Put16(exif, 0);
  test::Put32(exif, 0);
  // The big-endian segment length counts its own two bytes. The segment goes right after the
  // two-byte start-of-image marker.
  std::vector<std::uint8_t> marker = {0xFF, 0xE1, static_cast<std::uint8_t>((exif.size() + 2) >> 8),
                                      static_cast<std::uint8_t>(exif.size() + 2)};
  marker.insert(marker.end(), exif.begin(), exif.end());
  jpeg.insert(jpeg.begin() + 2, marker.begin(), marker.end());
  return jpeg;
}

std::string TiffWithOrientation(const testing::TempFolder& folder, int orientation) {
  const std::string path = folder.file("o" + std::to_string(orientation) + ".tif");
  const PackedDib blocks = test::BlockPicture(3, 2, kBlock);
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, blocks.width());
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, blocks.height());
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(blocks.width()) * 3);
  for (std::int32_t y = 0; y < blocks.height(); ++y) {
    for (std::int32_t x = 0; x < blocks.width(); ++x) {
      // Stored pixels are blue, green, red; 2 - c reverses each triple into the red, green, blue
      // order that PHOTOMETRIC_RGB expects.
      for (int c = 0; c < 3; ++c) row[3 * x + c] = blocks.row(y)[3 * x + 2 - c];
    }
    TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
  }
  TIFFClose(tiff);
  return path;
}

class RecordedSize final : public PictureInfoSink {
 public:
  void RecordPictureInfo(std::string_view, std::string_view, std::int32_t w, int, std::int32_t h) override {
    width = w;
    height = h;
  }
  std::int32_t width = 0, height = 0;
};

TEST(ApplyOrientation, TurnsAndFlipsAsTheEightValuesSay) {
  for (const Shown& shown : kShown) {
    ExpectShown(ApplyOrientation(test::BlockPicture(3, 2, 4), shown.orientation), shown, 4);
  }
}

TEST(ApplyOrientation, TurnsIndexedPicturesByTheirIndices) {
  // These are three 4-bit pixels with indices 1, 2 and 3, high nibble first. Orientation 6 turns
  // them into one column reading 1 to 3 from the top, so each index must move whole.
  PackedDib dib = NewDib({}, 3, 1, 4);
  dib.row(0)[0] = 0x12;
  dib.row(0)[1] = 0x30;
  const PackedDib turned = ApplyOrientation(std::move(dib), 6);
  ASSERT_EQ(turned.width(), 1);
  ASSERT_EQ(turned.height(), 3);
  EXPECT_EQ(turned.row(0)[0] >> 4, 1);
  EXPECT_EQ(turned.row(2)[0] >> 4, 3);
}

TEST(LoadPictureDib, ShowsJpegAndTiffUprightAndRecordsTheShownSize) {
  testing::TempFolder folder;
  for (const Shown& shown : kShown) {
    const std::string jpeg = folder.writeBytes("o.jpg", JpegWithOrientation(shown.orientation));
    const std::string tiff = TiffWithOrientation(folder, shown.orientation);
    for (const std::string& path : {jpeg, tiff}) {
      RecordedSize recorded;
      PictureLoadContext context;
      context.infoSink = &recorded;
      auto full = LoadPictureDib(path, true, context);
      ASSERT_TRUE(full.ok()) << path;
      ExpectShown(*full, shown, kBlock);
      EXPECT_EQ(recorded.width, shown.columns * kBlock) << path;
      EXPECT_EQ(recorded.height, shown.rows * kBlock) << path;

      // Reduced loads come upright too, turned after the reduced decode.
      context.ThumbTarget = {12, 8};
      auto reduced = LoadPictureDib(path, false, context);
      ASSERT_TRUE(reduced.ok()) << path;
      ExpectShown(*reduced, shown, kBlock / 4);
    }
  }
}

}  // namespace
}  // namespace orvane
