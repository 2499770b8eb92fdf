/*
 * Tests the JPEG code: file decoding that scales down inside libjpeg toward a thumbnail target,
 * truncated and non-JPEG input, four-component and grey streams, encoding into a fixed buffer, and
 * abbreviated streams that borrow shared tables. EncodeRaw drives libjpeg directly to make streams
 * the project's encoder does not write. CapturedInfo keeps what a decode reports through the info
 * sink.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstring>

#include "imaging/codec/png_codec.h"
#include "imaging/jpeg/jpeg_decoder.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

using test::Bgr;
using test::PixelAt;

// Records what a load reported.
class CapturedInfo final : public PictureInfoSink {
 public:
  // The sink's order is name, type, width, bits, height, with bits before height; an override that
  // reorders them still compiles but mixes up the fields.
  void RecordPictureInfo(std::string_view, std::string_view typeName, std::int32_t w, int b,
                         std::int32_t h) override {
    type = typeName;
    width = w;
    bits = b;
    height = h;
  }
  std::string type;
  std::int32_t width = 0, height = 0;
  int bits = 0;
};

// Encodes raw samples with libjpeg directly, for colour spaces our encoder
// never writes (CMYK, YCCK) and for abbreviated streams.
struct RawJpeg {
  int width, height, components;
  J_COLOR_SPACE in, stored;
  std::vector<std::uint8_t> samples;
};

// Compresses raw.samples into memory: jpeg_mem_dest lets libjpeg grow its own buffer, which is
// copied out and then released with std::free.
std::vector<std::uint8_t> EncodeRaw(const RawJpeg& raw) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(raw.width);
  cinfo.image_height = static_cast<JDIMENSION>(raw.height);
  cinfo.input_components = raw.components;
  cinfo.in_color_space = raw.in;
  // jpeg_set_defaults reads in_color_space, so it must follow the input settings;
  // jpeg_set_colorspace then picks what is stored, for example CMYK input kept as YCCK.
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, raw.stored);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (int y = 0; y < raw.height; ++y) {
    // Rows are width * components bytes apart; libjpeg takes a non-const row pointer but only
    // reads from it.
    JSAMPROW row = const_cast<std::uint8_t*>(raw.samples.data()) + y * raw.width * raw.components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> EncodeGradient(std::int32_t w, std::int32_t h) {
  return EncodeJpeg(test::GradientPicture(w, h), 90).value();
}

// With reduction 0 the decoder is expected to pick the smallest scale that still covers the 96 x
// 72 target. 5000 x 4000 goes to an eighth, 625 x 500. 400 x 300 stops at a quarter, 100 x 75,
// because an eighth, 50 x 38, would fall short. 150 x 100 stays whole since a half, 75 x 50, falls
// short. The sink still reports the stored size.
TEST(DecodeJpegFile, ReducesInsideTheDecoderToCoverTheTarget) {
  testing::TempFolder folder;
  const struct {
    std::int32_t w, h;
    int reduction;  // 1 = full size, 0 = let the decoder choose
    PictureSize expected;
  } cases[] = {{5000, 4000, 0, {625, 500}}, {400, 300, 0, {100, 75}}, {150, 100, 0, {150, 100}},
               {401, 301, 0, {101, 76}},  // ceiling of a quarter
               {400, 300, 1, {400, 300}}};
  for (const auto& c : cases) {
    const std::string path = folder.writeBytes("p.jpg", EncodeGradient(c.w, c.h));
    CapturedInfo info;
    auto picture = DecodeJpegFile(path, c.reduction, {96, 72}, info);
    ASSERT_TRUE(picture.ok()) << c.w;
    EXPECT_EQ(picture->dib.width(), c.expected.width) << c.w;
    EXPECT_EQ(picture->dib.height(), c.expected.height) << c.w;
    EXPECT_EQ(info.type, "JPEG");
    EXPECT_EQ(info.width, c.w);
    EXPECT_EQ(info.height, c.h);
    EXPECT_EQ(info.bits, 24);
    EXPECT_FALSE(picture->truncated);
  }
}

TEST(DecodeJpegFile, TruncatedFileKeepsTheRowsBeforeTheCut) {
  testing::TempFolder folder;
  auto bytes = EncodeGradient(64, 256);
  // Halving the stream cuts it mid-scan; the decode must still succeed and mark the picture
  // truncated.
  bytes.resize(bytes.size() / 2);
  CapturedInfo info;
  auto picture = DecodeJpegFile(folder.writeBytes("cut.jpg", bytes), 1, {96, 72}, info);
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture->truncated);
  const PackedDib original = test::GradientPicture(64, 256);
  EXPECT_TRUE(test::Near(PixelAt(picture->dib, 32, 10), PixelAt(original, 32, 10), 8));
  // Below the cut nothing was decoded.
  EXPECT_TRUE(test::Near(PixelAt(picture->dib, 32, 250), Bgr{0, 0, 0}, 0));
}

TEST(DecodeJpegFile, OtherBytesAreNotAJpeg) {
  testing::TempFolder folder;
  const auto png = wrpngstreamdib(test::GradientPicture(8, 8), 24).value();
  CapturedInfo info;
  auto picture = DecodeJpegFile(folder.writeBytes("png.jpg", png), 1, {96, 72}, info);
  ASSERT_FALSE(picture.ok());
  // PNG bytes are refused as kNotAJpeg from a file and from a buffer alike.
  EXPECT_EQ(picture.error(), ImagingError::kNotAJpeg);
  EXPECT_EQ(DecodeJpegBuffer(png).error(), ImagingError::kNotAJpeg);
}

TEST(DecodeJpegBuffer, FourComponentJpegsBecomeTheirColours) {
  // Cyan ink only, stored inverted as the Adobe marker says (255 = no ink).
  const struct {
    J_COLOR_SPACE stored;
    std::uint8_t c, m, y, k;
    Bgr expected;
  } cases[] = {
      {JCS_CMYK, 0, 255, 255, 255, {255, 255, 0}},    // cyan
      {JCS_CMYK, 255, 255, 0, 255, {0, 255, 255}},    // yellow
      {JCS_CMYK, 255, 255, 255, 128, {128, 128, 128}},  // half black
      {JCS_YCCK, 255, 0, 255, 255, {255, 0, 255}},    // magenta through YCCK
  };
  for (const auto& c : cases) {
    // The samples are always given as CMYK; stored decides whether libjpeg keeps them as CMYK or
    // converts them to YCCK, so the decoder has to undo both. In the half-black case k = 128 with
    // the other inks at 255 comes back as grey 128 on every channel.
    RawJpeg raw{16, 16, 4, JCS_CMYK, c.stored, {}};
    for (int i = 0; i < 16 * 16; ++i) raw.samples.insert(raw.samples.end(), {c.c, c.m, c.y, c.k});
    auto dib = DecodeJpegBuffer(EncodeRaw(raw));
    ASSERT_TRUE(dib.ok());
    EXPECT_EQ(dib->bitsPerPixel(), 24);
    const Bgr got = PixelAt(*dib, 8, 8);
    EXPECT_TRUE(test::Near(got, c.expected, 4)) << got.blue << " " << got.green << " " << got.red;
  }
}

TEST(DecodeJpegBuffer, GreyJpegBecomesGreyPixels) {
  // A one-component stream must spread its single value, 200, to blue, green and red alike.
  RawJpeg raw{16, 16, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, std::vector<std::uint8_t>(256, 200)};
  auto dib = DecodeJpegBuffer(EncodeRaw(raw));
  ASSERT_TRUE(dib.ok());
  EXPECT_TRUE(test::Near(PixelAt(*dib, 3, 3), Bgr{200, 200, 200}, 2));
}

TEST(EncodeJpegBuffer, WritesIntoTheGivenBufferOrNothing) {
  const PackedDib thumb = test::GradientPicture(96, 72);
  // The buffer is as large as the raw pixels, room enough for the compressed thumbnail; the return
  // value is the count of bytes written.
  std::vector<std::uint8_t> buffer(96 * 72 * 3);
  const std::size_t written = EncodeJpegBuffer(thumb, buffer);
  ASSERT_GT(written, 100u);
  buffer.resize(written);
  auto back = DecodeJpegBuffer(buffer);
  ASSERT_TRUE(back.ok());
  EXPECT_LE(test::MaxDifference(*back, thumb), 12);

  std::vector<std::uint8_t> tiny(64);
  // When the result does not fit, or the DIB is 8-bit, the return is 0.
  EXPECT_EQ(EncodeJpegBuffer(thumb, tiny), 0u);
  EXPECT_EQ(EncodeJpegBuffer(NewDib({}, 4, 4, 8), buffer), 0u);
}

TEST(JpegTables, AbbreviatedImagesDecodeWithSharedTables) {
  // One tables-only stream, then an image stream without tables, as FlashPix stores tiles.
  const PackedDib tile = test::GradientPicture(64, 64);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  cinfo.image_width = cinfo.image_height = 64;
  cinfo.input_components = 3;
  // JCS_EXT_BGR is a libjpeg-turbo input space that takes the DIB's B,G,R rows without conversion.
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  unsigned char* tables = nullptr;
  unsigned long tablesSize = 0;
  jpeg_mem_dest(&cinfo, &tables, &tablesSize);
  // jpeg_write_tables emits a tables-only stream and marks the tables as sent, so
  // jpeg_start_compress with FALSE below leaves them out of the image stream, written to its own
  // buffer.
  jpeg_write_tables(&cinfo);
  unsigned char* image = nullptr;
  unsigned long imageSize = 0;
  jpeg_mem_dest(&cinfo, &image, &imageSize);
  jpeg_start_compress(&cinfo, FALSE);
  for (int y = 0; y < 64; ++y) {
    JSAMPROW row = const_cast<std::uint8_t*>(tile.row(y));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  // The tables sit inside a larger value, as in a property set.
  std::vector<std::uint8_t> property(12, 0x11);
  // Twelve filler bytes before the tables make Find search the value instead of assuming the
  // tables start it.
  property.insert(property.end(), tables, tables + tablesSize);
  const std::vector<std::uint8_t> imageBytes(image, image + imageSize);
  std::free(tables);
  std::free(image);

  auto shared = JpegTables::Find(property);
  ASSERT_TRUE(shared.has_value());
  std::vector<std::uint8_t> pixels(64 * 64 * 3);
  JpegParameters parameters;
  JpegDecoder without;
  ASSERT_EQ(without.OpenMemory(imageBytes), JpegStatus::kOk);
  // Without the tables the image data cannot be decoded, so ReadImage is expected to fail whenever
  // the header parses at all.
  if (without.ReadParameters(&parameters, false) == JpegStatus::kOk) {
    EXPECT_NE(without.ReadImage(1, JpegConversion::kToBgr, {pixels.data(), 64 * 3}), JpegStatus::kOk);
  }

  JpegDecoder decoder;
  ASSERT_EQ(decoder.OpenMemory(imageBytes, &*shared), JpegStatus::kOk);
  ASSERT_EQ(decoder.ReadParameters(&parameters, false), JpegStatus::kOk);
  ASSERT_EQ(decoder.ReadImage(1, JpegConversion::kToBgr, {pixels.data(), 64 * 3}), JpegStatus::kOk);
  EXPECT_NEAR(pixels[(10 * 64 + 40) * 3], tile.row(10)[40 * 3], 8);
  // An image stream without a tables-only part, and plain zeros, give no tables.
  EXPECT_FALSE(JpegTables::Find(imageBytes).has_value());
  EXPECT_FALSE(JpegTables::Find(std::vector<std::uint8_t>(100, 0)).has_value());
}

}  // namespace
}  // namespace orvane
