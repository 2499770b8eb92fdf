/*
 * Round-trip tests for the picture codecs: each writer saves a picture through SavePictureDib,
 * SavePictureBitmap or an in-memory stream writer, and the result is probed with fileinfo and read
 * back with LoadPictureDib or the matching stream reader. IndexedPicture and PictureOfDepth build
 * the 37 by 23 source pictures shared by the lossless and TIFF tests. Indexed sources are compared
 * after CopyAs24, because every load here is expected to come back at 24 bits. JPEG output is only
 * held to a pixel tolerance, while the other writers must match exactly.
 */
#include <gtest/gtest.h>

#include "imaging/bitmap_conversion.h"
#include "imaging/codec/codec_library.h"
#include "imaging/load_picture.h"
#include "imaging/pixel_rows.h"
#include "imaging/save_picture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

// An indexed picture whose pixels step through the colour table.
PackedDib IndexedPicture(int bits, std::int32_t width, std::int32_t height) {
  // One table entry per colour DibColourCount gives for the depth, each channel stepping at its
  // own rate; the byte casts wrap, so for i = 255 the first channel is 255 * 7 = 1785, stored as
  // 249.
  std::vector<RgbQuad> palette(DibColourCount(bits));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = RgbQuad{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>(i * 13), 0};
  }
  // The 1-bit picture swaps the stepped table for a plain black and white one.
  if (bits == 1) palette = {RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
  PackedDib dib = NewDib(palette, width, height, bits);
  // Indices cycle as (3x + y) mod count, so x = 5, y = 2 gives 17 at 8 bits, 1 at 4 bits and 1 at
  // 1 bit.
  const unsigned count = 1u << bits;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const unsigned index = static_cast<unsigned>(x * 3 + y) % count;
      std::uint8_t* row = dib.row(y);
      if (bits == 8) row[x] = static_cast<std::uint8_t>(index);
      // Two pixels per byte with the even x in the high nibble; the OR gives the right value only
      // if the byte started at zero.
      if (bits == 4) row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | (x % 2 ? index : index << 4));
      // Eight pixels per byte, pixel x = 0 in the top bit.
      if (bits == 1) row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (index << (7 - x % 8)));
    }
  }
  return dib;
}

PackedDib PictureOfDepth(int bits) {
  // Every depth yields a 37 by 23 picture, which the width and height checks in the first test
  // rely on.
  return bits == 24 ? test::GradientPicture(37, 23) : IndexedPicture(bits, 37, 23);
}

TEST(CodecRoundTrip, EveryLosslessWriterIsReadBackExactly) {
  testing::TempFolder folder;
  const struct {
    const char* name;
    int bits;
    const char* type;
  } cases[] = {
      {"a.bmp", 1, "BMP"}, {"a.bmp", 4, "BMP"}, {"a.bmp", 8, "BMP"}, {"a.bmp", 24, "BMP"},
      {"a.png", 1, "PNG"}, {"a.png", 4, "PNG"}, {"a.png", 8, "PNG"}, {"a.png", 24, "PNG"},
      {"a.pcx", 1, "PCX"}, {"a.pcx", 4, "PCX"}, {"a.pcx", 8, "PCX"}, {"a.pcx", 24, "PCX"},
      {"a.tif", 1, "TIFF"}, {"a.tif", 4, "TIFF"}, {"a.tif", 8, "TIFF"}, {"a.tif", 24, "TIFF"},
  };
  for (const auto& c : cases) {
    const PackedDib original = PictureOfDepth(c.bits);
    const std::string path = folder.file(c.name);
    // The picture is saved at its own depth, so each format is exercised at 1, 4, 8 and 24 bits.
    ASSERT_TRUE(SavePictureDib(path, original, c.bits, 80).ok()) << c.name << " " << c.bits;
    auto info = fileinfo(path);
    ASSERT_TRUE(info.ok()) << c.name << " " << c.bits;
    EXPECT_EQ(info->typeName, c.type);
    EXPECT_EQ(info->width, 37);
    EXPECT_EQ(info->height, 23);

    PictureLoadContext context;
    auto loaded = LoadPictureDib(path, true, context);
    ASSERT_TRUE(loaded.ok()) << c.name << " " << c.bits << " " << info->compression;
    ASSERT_EQ(loaded->bitsPerPixel(), 24);
    // The empty PackedDib is never compared; only indexed originals need widening before the exact
    // comparison.
    const PackedDib expected = c.bits == 24 ? PackedDib{} : CopyAs24(original);
    EXPECT_EQ(test::MaxDifference(*loaded, c.bits == 24 ? original : expected), 0) << c.name << " " << c.bits;
  }
}

TEST(CodecRoundTrip, TiffWritesGroup4ForOneBitAndPackBitsOtherwise) {
  testing::TempFolder folder;
  const struct {
    int bits;
    const char* compression;
  } cases[] = {{1, "GRAYSCALE GRP4FAX"}, {4, "PALETTE PACKBITS"}, {8, "PALETTE PACKBITS"}, {24, "RGB PACKBITS"}};
  for (const auto& c : cases) {
    const std::string path = folder.file("c.tif");
    // The requested depth is always 24 here, yet the reported bits must equal the picture's own
    // depth, so the TIFF writer follows the picture rather than the request.
    ASSERT_TRUE(SavePictureDib(path, PictureOfDepth(c.bits), 24, 80).ok());
    auto info = fileinfo(path);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->compression, c.compression);
    EXPECT_EQ(info->bits, c.bits);
  }
}

TEST(CodecRoundTrip, JpegComesBackCloseAndGreyWhenAskedForEightBits) {
  testing::TempFolder folder;
  const PackedDib original = test::GradientPicture(64, 48);
  const std::string path = folder.file("a.jpg");
  ASSERT_TRUE(SavePictureDib(path, original, 24, 95).ok());
  PictureLoadContext context;
  auto loaded = LoadPictureDib(path, true, context);
  ASSERT_TRUE(loaded.ok());
  // JPEG is lossy, so only a maximum channel difference of 10 is required at this setting.
  EXPECT_LE(test::MaxDifference(*loaded, original), 10);
  EXPECT_EQ(context.LastPictureBits, 24);

  // Asking for 8 bits must produce an 8-bit file that loads with equal blue, green and red, and
  // the context then reports 8 as the last picture depth.
  ASSERT_TRUE(SavePictureDib(path, original, 8, 95).ok());
  EXPECT_EQ(fileinfo(path)->bits, 8);
  auto grey = LoadPictureDib(path, true, context);
  ASSERT_TRUE(grey.ok());
  const test::Bgr p = test::PixelAt(*grey, 30, 20);
  EXPECT_EQ(p.blue, p.green);
  EXPECT_EQ(p.green, p.red);
  EXPECT_EQ(context.LastPictureBits, 8);
}

TEST(CodecRoundTrip, StreamWritersAndReadersAgree) {
  const PackedDib original = test::GradientPicture(20, 10);
  // The stream functions work on byte buffers without touching the file system; BMP must match
  // exactly, JPEG within 16.
  auto bmp = wrbmpstreamdib(original, 24);
  ASSERT_TRUE(bmp.ok());
  auto fromBmp = rdbmpstreamdib(*bmp);
  ASSERT_TRUE(fromBmp.ok());
  EXPECT_EQ(test::MaxDifference(*fromBmp, original), 0);

  auto jpeg = wrjpgstreamdib(original, 90);
  ASSERT_TRUE(jpeg.ok());
  auto fromJpeg = rdjpgstreamdib(*jpeg);
  ASSERT_TRUE(fromJpeg.ok());
  EXPECT_LE(test::MaxDifference(*fromJpeg, original), 16);
}

TEST(SavePictureBitmap, WritesTheBitmapFormatsButNotTiff) {
  testing::TempFolder folder;
  const Bitmap bitmap = BitmapFromDib(test::GradientPicture(16, 9));
  for (const char* name : {"b.bmp", "b.png", "b.pcx", "b.jpg", "b.gif"}) {
    EXPECT_TRUE(SavePictureBitmap(folder.file(name), bitmap, 24, 80).ok()) << name;
    PictureLoadContext context;
    auto loaded = LoadPictureDib(folder.file(name), true, context);
    ASSERT_TRUE(loaded.ok()) << name;
    EXPECT_EQ(loaded->width(), 16);
  }
  // TIFF is refused for bitmaps and must leave no file behind, just as an unknown extension is
  // refused for DIBs.
  const auto tif = SavePictureBitmap(folder.file("b.tif"), bitmap, 24, 80);
  EXPECT_FALSE(tif.ok());
  EXPECT_FALSE(std::filesystem::exists(folder.file("b.tif")));
  EXPECT_FALSE(SavePictureDib(folder.file("b.xyz"), test::GradientPicture(4, 4), 24, 80).ok());
  EXPECT_FALSE(std::filesystem::exists(folder.file("b.xyz")));
}

TEST(SavePictureDib, ReplacesAnExistingFileWhole) {
  testing::TempFolder folder;
  // A 10-byte file of junk is in place first; afterwards the whole file must parse as a BMP, so
  // nothing of the old content may remain.
  const std::string path = folder.writeBytes("r.bmp", std::vector<std::uint8_t>(10, 'x'));
  ASSERT_TRUE(SavePictureDib(path, test::GradientPicture(5, 5), 24, 80).ok());
  EXPECT_TRUE(rdbmpstreamdib(testing::ReadWholeFileBytes(path)).ok());
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  // A folder that does not exist cannot be written into, and says so.
  EXPECT_EQ(SavePictureDib(folder.file("no/such.bmp"), test::GradientPicture(5, 5), 24, 80).error(),
            ImagingError::kCannotWrite);
}

}  // namespace
}  // namespace orvane
