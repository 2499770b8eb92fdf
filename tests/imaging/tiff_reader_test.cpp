// TIFF variants other programs write, each built with libtiff from sample
// values in 0..1 and checked pixel by pixel against those values.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "imaging/codec/file_info.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/codec/tiff_tags.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Bgr;

// The defaults give one 8-bit unsigned min-is-black sample per pixel, contiguous, uncompressed,
// top-left, in classic TIFF; each case overrides only the fields it names.
struct TiffLayout {
  std::uint16_t bits = 8;
  std::uint16_t samples = 1;
  std::uint16_t format = SAMPLEFORMAT_UINT;
  std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
  std::uint16_t extra = EXTRASAMPLE_UNSPECIFIED;  // kind of the sample after the colours, if any
  std::uint16_t planar = PLANARCONFIG_CONTIG;
  std::uint16_t compression = COMPRESSION_NONE;
  std::uint16_t predictor = PREDICTOR_NONE;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  // Selects BigTIFF through the "w8" open mode.
  bool big = false;
};

// With two rows per strip, five rows make three strips, the last holding one row.
constexpr std::uint32_t kWidth = 7, kHeight = 5;

// Sample `s` of pixel (x, y), in 0..1: a different ramp per sample.
double SampleValue(std::uint32_t x, std::uint32_t y, int s) {
  // For example, pixel (2, 1) sample 1 is 0.22 + 0.19 + 0.3 = 0.71; fmod keeps every value in [0,
  // 1).
  return std::fmod(0.11 * x + 0.19 * y + 0.3 * s, 1.0);
}

// Builds a half-precision pattern: with value = m x 2^e and m in [0.5, 1), the value is 2m x 2^(e
// - 1), so the biased exponent is e - 1 + 15 = e + 14 and the ten fraction bits are (2m - 1) x
// 1024; 0.5 gives exponent 14 and fraction 0, which is 0x3800. Zero and negative values give 0.
std::uint16_t ToHalf(float value) {
  if (value <= 0.0f) return 0;
  int exponent = 0;
  const float mantissa = std::frexp(value, &exponent);  // value = mantissa * 2^exponent, mantissa in [0.5, 1)
  return static_cast<std::uint16_t>((exponent + 14) << 10 | static_cast<int>(std::lround((mantissa * 2 - 1) * 1024)));
}

// One sample stored as the layout says, in the machine's byte order (libtiff
// swaps wide samples itself) or packed from the high bit.
void PutSample(Bytes& row, std::size_t& bit, double value, const TiffLayout& l) {
  auto append = [&](const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    row.insert(row.end(), p, p + n);
    bit += 8 * n;
  };
  if (l.format == SAMPLEFORMAT_IEEEFP) {
    const float f = static_cast<float>(value);
    const std::uint16_t half = ToHalf(f);
    if (l.bits == 16) append(&half, 2);
    if (l.bits == 32) append(&f, 4);
    if (l.bits == 64) append(&value, 8);
    return;
  }
  const std::uint64_t top = (std::uint64_t{1} << l.bits) - 1;
  // Integer samples are scaled to whole levels: 0.71 at 4 bits gives round(0.71 x 15) = 11.
  const auto level = static_cast<std::uint64_t>(std::lround(value * static_cast<double>(top)));
  if (l.bits == 16 || l.bits == 32) {
    const std::uint32_t wide = static_cast<std::uint32_t>(level);
    const std::uint16_t narrow = static_cast<std::uint16_t>(level);
    l.bits == 16 ? append(&narrow, 2) : append(&wide, 4);
    return;
  }
  if (l.bits == 24) {
    // Takes the first three bytes of the 64-bit level as laid out in memory.
    append(&level, 3);
    return;
  }
  // Widths such as 2, 4, 12 and 31 are packed from the high bit across byte boundaries, so two
  // 12-bit samples fill three bytes.
  for (int b = l.bits - 1; b >= 0; --b, ++bit) {
    if (bit / 8 >= row.size()) row.push_back(0);
    if ((level >> b) & 1) row[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
  }
}

Bytes WriteTiff(const TiffLayout& l, const testing::TempFolder& folder) {
  const std::string path = folder.file("sample.tif");
  // Every call writes the same sample.tif in the folder, replacing the previous one.
  TIFF* tiff = TIFFOpen(path.c_str(), l.big ? "w8" : "w");
  EXPECT_NE(tiff, nullptr);
  if (!tiff) return {};
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, l.bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, l.samples);
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, l.format);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, l.photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, l.planar);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, l.compression);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, l.orientation);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
  if (l.predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, l.predictor);
  const int colours = l.photometric == PHOTOMETRIC_RGB ? 3 : 1;
  // The extra-samples tag names one sample and is set only when there are more samples than
  // colours.
  if (l.samples > colours) {
    std::uint16_t extra = l.extra;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  // With separate planes, each pass writes rows holding only sample `plane`.
  const int planes = l.planar == PLANARCONFIG_SEPARATE ? l.samples : 1;
  for (int plane = 0; plane < planes; ++plane) {
    for (std::uint32_t y = 0; y < kHeight; ++y) {
      Bytes row;
      std::size_t bit = 0;
      for (std::uint32_t x = 0; x < kWidth; ++x) {
        for (int s = 0; s < l.samples; ++s) {
          if (planes == 1 || s == plane) PutSample(row, bit, SampleValue(x, y, s), l);
        }
      }
      // Pads the packed row with zeros up to libtiff's scanline size, so 7 pixels at 2 bits (14
      // bits) become 2 bytes.
      row.resize(static_cast<std::size_t>(TIFFScanlineSize64(tiff)));
      EXPECT_EQ(TIFFWriteScanline(tiff, row.data(), y, static_cast<tsample_t>(plane)), 1);
    }
  }
  TIFFClose(tiff);
  // The file stays in the folder after its bytes are read, which the fileinfo test relies on.
  return testing::ReadWholeFileBytes(path);
}

// The value a sample keeps once stored at the layout's precision.
double Stored(double value, const TiffLayout& l) {
  // Floating-point samples keep their value; integer samples are quantised, so 0.71 at 2 bits
  // becomes round(2.13) / 3 = 0.667.
  if (l.format == SAMPLEFORMAT_IEEEFP) return value;
  const double top = std::ldexp(1.0, l.bits) - 1;
  return std::round(value * top) / top;
}

// What the reader should show for pixel (x, y): colours (inverted for
// min-is-white) laid on white by the alpha sample when there is one.
Bgr Expected(std::uint32_t x, std::uint32_t y, const TiffLayout& l) {
  const int colours = l.photometric == PHOTOMETRIC_RGB ? 3 : 1;
  const bool alpha = l.samples > colours && l.extra != EXTRASAMPLE_UNSPECIFIED;
  const double a = alpha ? Stored(SampleValue(x, y, colours), l) : 1.0;
  int shown[3];
  for (int c = 0; c < 3; ++c) {
    double v = Stored(SampleValue(x, y, colours == 3 ? c : 0), l);
    if (l.photometric == PHOTOMETRIC_MINISWHITE) v = 1 - v;
    // Unassociated alpha blends over white as v x a + 1 - a, so 0.5 at alpha 0.25 gives 0.875,
    // shown as 223; associated alpha treats the colour as already multiplied and adds 1 - a,
    // capped at 1. Without alpha, a is 1 and v is unchanged.
    v = l.extra == EXTRASAMPLE_ASSOCALPHA ? std::min(1.0, v + 1 - a) : v * a + 1 - a;
    shown[c] = static_cast<int>(std::lround(v * 255));
  }
  // Grey pictures use sample 0 for all three channels; the result is in blue, green, red order.
  return {shown[2], shown[1], shown[0]};
}

TEST(readtiffstream, ReadsTheSampleLayoutsOtherProgramsWrite) {
  const struct {
    const char* name;
    TiffLayout layout;
    int tolerance;  // levels: narrow samples round twice
  } cases[] = {
      {"12-bit grey", {.bits = 12}, 1},
      {"2-bit min-is-white grey", {.bits = 2, .photometric = PHOTOMETRIC_MINISWHITE}, 1},
      {"24-bit RGB samples", {.bits = 24, .samples = 3, .photometric = PHOTOMETRIC_RGB}, 1},
      {"32-bit whole-number grey", {.bits = 32}, 1},
      {"31-bit grey", {.bits = 31}, 1},
      {"4-bit grey with alpha", {.bits = 4, .samples = 2, .extra = EXTRASAMPLE_UNASSALPHA}, 2},
      {"8-bit grey, premultiplied alpha in separate planes",
       {.samples = 2, .extra = EXTRASAMPLE_ASSOCALPHA, .planar = PLANARCONFIG_SEPARATE,
        .compression = COMPRESSION_PACKBITS},
       1},
      {"32-bit floats, floating-point predictor",
       {.bits = 32, .format = SAMPLEFORMAT_IEEEFP, .compression = COMPRESSION_ADOBE_DEFLATE,
        .predictor = PREDICTOR_FLOATINGPOINT},
       1},
      {"16-bit float RGB", {.bits = 16, .samples = 3, .format = SAMPLEFORMAT_IEEEFP, .photometric = PHOTOMETRIC_RGB},
       1},
      {"64-bit float RGB with alpha",
       {.bits = 64, .samples = 4, .format = SAMPLEFORMAT_IEEEFP, .photometric = PHOTOMETRIC_RGB,
        .extra = EXTRASAMPLE_UNASSALPHA},
       1},
      {"8-bit RGB, horizontal predictor",
       {.samples = 3, .photometric = PHOTOMETRIC_RGB, .compression = COMPRESSION_LZW,
        .predictor = PREDICTOR_HORIZONTAL},
       1},
      {"16-bit grey, horizontal predictor",
       {.bits = 16, .compression = COMPRESSION_ADOBE_DEFLATE, .predictor = PREDICTOR_HORIZONTAL}, 1},
      {"BigTIFF RGB", {.samples = 3, .photometric = PHOTOMETRIC_RGB, .compression = COMPRESSION_LZW, .big = true},
       1},
      {"BigTIFF 12-bit grey with alpha",
       {.bits = 12, .samples = 2, .extra = EXTRASAMPLE_UNASSALPHA, .big = true}, 1},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    const Bytes file = WriteTiff(c.layout, folder);
    auto picture = readtiffstream(file);
    ASSERT_TRUE(picture.ok()) << c.name;
    ASSERT_EQ(picture->dib.width(), static_cast<std::int32_t>(kWidth)) << c.name;
    ASSERT_EQ(picture->dib.height(), static_cast<std::int32_t>(kHeight)) << c.name;
    for (std::uint32_t y = 0; y < kHeight; ++y) {
      for (std::uint32_t x = 0; x < kWidth; ++x) {
        const Bgr got = test::PixelAt(picture->dib, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
        const Bgr want = Expected(x, y, c.layout);
        // Stops at the first pixel outside the tolerance and prints both colours in red, green,
        // blue order.
        ASSERT_TRUE(test::Near(got, want, c.tolerance))
            << c.name << " at " << x << "," << y << ": got " << got.red << " " << got.green << " " << got.blue
            << ", want " << want.red << " " << want.green << " " << want.blue;
      }
    }
  }
}

TEST(readtiffstream, BilevelFaxPicturesKeepTheirOrientation) {
  testing::TempFolder folder;
  for (const std::uint16_t compression : {COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4}) {
    const TiffLayout layout{.bits = 1, .photometric = PHOTOMETRIC_MINISWHITE, .compression = compression,
                            .orientation = ORIENTATION_RIGHTTOP};
    auto picture = readtiffstream(WriteTiff(layout, folder));
    ASSERT_TRUE(picture.ok()) << compression;
    // The orientation is reported, not applied: the width stays 7 instead of swapping with the
    // height, and pixel (6, 0) matches the stored sample exactly.
    EXPECT_EQ(picture->orientation, ORIENTATION_RIGHTTOP) << compression;
    EXPECT_EQ(picture->dib.width(), static_cast<std::int32_t>(kWidth)) << compression;
    EXPECT_TRUE(test::Near(test::PixelAt(picture->dib, 6, 0), Expected(6, 0, layout), 0)) << compression;
  }
}

TEST(fileinfo, KnowsClassicAndBigTiffByTheirContents) {
  testing::TempFolder folder;
  for (const bool big : {false, true}) {
    // Only the file's contents differ between the two runs, since both use the same name.
    WriteTiff({.samples = 3, .photometric = PHOTOMETRIC_RGB, .big = big}, folder);
    auto info = fileinfo(folder.file("sample.tif"));
    ASSERT_TRUE(info.ok()) << big;
    EXPECT_EQ(info->typeName, "TIFF") << big;
    EXPECT_EQ(info->compression, "RGB NONE") << big;
    EXPECT_EQ(info->width, static_cast<std::int32_t>(kWidth)) << big;
  }
}

TEST(readtiffstream, RefusesClaimsItsStripsCannotMake) {
  // Stored strips of a 7 x 5 picture whose header then claims many more rows.
  const struct {
    const char* name;
    TiffLayout layout;
    std::uint32_t claimedHeight;
    bool reads;
  } cases[] = {
      {"raw, cut short", {}, 20, true},
      {"raw, a sliver of the claim", {}, 60000, false},
      {"PackBits past its largest run", {.compression = COMPRESSION_PACKBITS}, 60000, false},
      {"LZW past its longest string", {.compression = COMPRESSION_LZW}, 60000, false},
      {"deflate past its best ratio", {.compression = COMPRESSION_ADOBE_DEFLATE}, 60000, false},
  };
  testing::TempFolder folder;
  for (const auto& c : cases) {
    Bytes file = WriteTiff(c.layout, folder);
    // One strip for the whole claim, so libtiff itself finds nothing missing.
    ASSERT_TRUE(writetagstream(file, TIFFTAG_IMAGELENGTH, c.claimedHeight)) << c.name;
    ASSERT_TRUE(writetagstream(file, TIFFTAG_ROWSPERSTRIP, c.claimedHeight)) << c.name;
    auto picture = readtiffstream(file);
    EXPECT_EQ(picture.ok(), c.reads) << c.name;
    // The error is checked only when the case expects a refusal and the read did fail.
    if (!c.reads && !picture.ok()) {
      EXPECT_EQ(picture.error(), ImagingError::kCorrupt) << c.name;
    }
  }
}

// A compression no codec reads would only make libtiff size buffers for
// the claim; it is refused before anything is decoded.
TEST(readtiffstream, RefusesACompressionNoCodecReads) {
  testing::TempFolder folder;
  Bytes file = WriteTiff({}, folder);
  // 0xFFFF is written as the compression tag so that the only thing wrong with the file is a
  // compression that no codec reads.
  ASSERT_TRUE(writetagstream(file, TIFFTAG_COMPRESSION, 0xFFFF));
  auto picture = readtiffstream(file);
  ASSERT_FALSE(picture.ok());
  EXPECT_EQ(picture.error(), ImagingError::kUnsupported);
}

}  // namespace
}  // namespace orvane
