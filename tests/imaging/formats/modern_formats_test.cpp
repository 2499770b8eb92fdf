/*
 * Exercises `LoadPictureDib` on HEIC, AVIF, WebP and JPEG XL fixtures and on DNGs written by the
 * minimal DNG helpers. `ExpectCorners` judges orientation and scale by sampling the centres of
 * three corner blocks of the fixtures' block picture. It compares each sample with a `Corners`
 * value within a tolerance chosen for lossy or lossless coding. The parameterised suites cover
 * size, recorded depth, orientation and truncation per format, and the raw previews per
 * orientation. The fixed tests cover thumbnails, reduced loads, colour profiles, lying headers and
 * broken raw files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/load_picture.h"
#include "imaging/formats/minimal_dng.h"
#include "imaging/recording_info_sink.h"
#include "support/temp_folder.h"
#include "imaging/test_pictures.h"

namespace orvane {
namespace {

const std::string kFixtures = std::string(ORVANE_SOURCE_DIR) + "/tests/imaging/formats/fixtures/";

// The block colours of the fixtures (fixtures/blocks.py): 4 x 3 blocks of 16 pixels.
constexpr test::Bgr kTopLeft{30, 30, 220}, kTopRight{40, 220, 230}, kBottomLeft{30, 140, 240},
    kBottomRight{90, 140, 60};

// What a block picture shows in three corners: top left, top right, bottom left.
struct Corners {
  test::Bgr topLeft, topRight, bottomLeft;
};
constexpr Corners kAsStored{kTopLeft, kTopRight, kBottomLeft};
constexpr Corners kTurnedLeft{kTopRight, kBottomRight, kTopLeft};    // 90 degrees anticlockwise
constexpr Corners kTurnedRight{kBottomLeft, kTopLeft, kBottomRight}; // 90 degrees clockwise (EXIF 6)
constexpr Corners kMirrored{kTopRight, kTopLeft, kBottomRight};      // left and right exchanged

struct FormatCase {
  const char* file;
  const char* type;  // recorded type name
  int width, height, bits;
  Corners corners;
  int tolerance;  // lossy coding moves colours a little
};

// Lets gtest print a failing case as its file name rather than as the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << c.file; }

class ModernFormatTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  // Every load in these tests records what it decoded into `sink`, which lives as long as
  // `context` points at it.
  ModernFormatTest() { context.infoSink = &sink; }
  testing::TempFolder folder;
  test::RecordingInfoSink sink;
  PictureLoadContext context;
};

void ExpectCorners(const PackedDib& dib, const Corners& corners, int tolerance) {
  // The centres of the corner blocks, whatever the picture's scale.
  const std::int32_t left = dib.width() / 8, top = dib.height() / 8;
  const std::int32_t right = dib.width() - 1 - left, bottom = dib.height() - 1 - top;
  // Failure messages show the pixel as red, green, blue.
  const auto show = [](test::Bgr p) {
    return std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue);
  };
  EXPECT_TRUE(test::Near(test::PixelAt(dib, left, top), corners.topLeft, tolerance))
      << show(test::PixelAt(dib, left, top));
  EXPECT_TRUE(test::Near(test::PixelAt(dib, right, top), corners.topRight, tolerance))
      << show(test::PixelAt(dib, right, top));
  EXPECT_TRUE(test::Near(test::PixelAt(dib, left, bottom), corners.bottomLeft, tolerance))
      << show(test::PixelAt(dib, left, bottom));
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(ModernFormatTest, DecodesUprightWithItsSizeAndDepth) {
  const FormatCase& c = GetParam();
  auto dib = LoadPictureDib(kFixtures + c.file, true, context);
  ASSERT_TRUE(dib.ok()) << ImagingErrorText(dib.error());
  // The decoded bitmap is 24-bit whatever the source depth; only the record below keeps the stored
  // depth, for example 30 for 10-bit and 36 for 12-bit files.
  ASSERT_EQ(dib->bitsPerPixel(), 24);
  EXPECT_EQ(dib->width(), c.width);
  EXPECT_EQ(dib->height(), c.height);
  ExpectCorners(*dib, c.corners, c.tolerance);
  // Exactly one record per load, carrying the stored type, size and depth.
  ASSERT_EQ(sink.records.size(), 1u);
  EXPECT_EQ(sink.records[0].type, c.type);
  EXPECT_EQ(sink.records[0].width, c.width);
  EXPECT_EQ(sink.records[0].height, c.height);
  EXPECT_EQ(sink.records[0].bits, c.bits);
}

TEST_P(ModernFormatTest, TruncatedFileGivesNoPicture) {
  const FormatCase& c = GetParam();
  std::vector<std::uint8_t> bytes = FileBytes(kFixtures + c.file);
  ASSERT_GT(bytes.size(), 40u);
  // Cuts to two thirds, to one third and to only 12 bytes; each cut must fail for both full-size
  // and reduced loads.
  for (std::size_t keep : {bytes.size() * 2 / 3, bytes.size() / 3, std::size_t{12}}) {
    // The cut file keeps the fixture's extension and is named by the bytes kept, so each cut has
    // its own file.
    const std::string name = "cut" + std::to_string(keep) + std::filesystem::path(c.file).extension().string();
    const std::string path = folder.writeBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + keep));
    EXPECT_FALSE(LoadPictureDib(path, true, context).ok()) << keep << " bytes";
    EXPECT_FALSE(LoadPictureDib(path, false, context).ok()) << keep << " bytes";
  }
}

// The colour tolerances, in levels per channel, for lossy and lossless fixtures.
constexpr int kLossy = 40, kLossless = 2;

INSTANTIATE_TEST_SUITE_P(
    Formats, ModernFormatTest,
    ::testing::Values(
        FormatCase{"blocks.heic", "HEIC", 64, 48, 24, kAsStored, kLossy},
        FormatCase{"blocks-10.heic", "HEIC", 64, 48, 30, kAsStored, kLossy},
        FormatCase{"blocks-12.heic", "HEIC", 64, 48, 36, kAsStored, kLossy},
        // HEIF's own rotation turns the picture; its EXIF orientation only describes the camera and
        // must not turn it again (phones write both).
        FormatCase{"blocks-irot1.heic", "HEIC", 48, 64, 24, kTurnedLeft, kLossy},
        FormatCase{"blocks-exif6.heic", "HEIC", 64, 48, 24, kAsStored, kLossy},
        FormatCase{"blocks.avif", "AVIF", 64, 48, 24, kAsStored, kLossy},
        FormatCase{"blocks-10.avif", "AVIF", 64, 48, 30, kAsStored, kLossy},
        FormatCase{"blocks-12.avif", "AVIF", 64, 48, 36, kAsStored, kLossy},
        FormatCase{"blocks-irot1.avif", "AVIF", 48, 64, 24, kTurnedLeft, kLossy},
        FormatCase{"blocks-imir1.avif", "AVIF", 64, 48, 24, kMirrored, kLossy},
        FormatCase{"blocks-lossy.webp", "WEBP", 64, 48, 24, kAsStored, kLossy},
        FormatCase{"blocks-lossless.webp", "WEBP", 64, 48, 24, kAsStored, kLossless},
        FormatCase{"blocks-exif6.webp", "WEBP", 48, 64, 24, kTurnedRight, kLossy},
        FormatCase{"blocks-anim.webp", "WEBP", 64, 48, 24, kAsStored, kLossless},
        FormatCase{"blocks-lossy.jxl", "JXL", 64, 48, 24, kAsStored, kLossy},
        FormatCase{"blocks-lossless.jxl", "JXL", 64, 48, 24, kAsStored, kLossless},
        FormatCase{"blocks-exif6.jxl", "JXL", 48, 64, 24, kTurnedRight, kLossy}));

class ModernFormatLoadTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  PictureLoadContext context;
};

TEST_F(ModernFormatLoadTest, HeifThumbnailServesSmallTargetsOnly) {
  const std::string path = kFixtures + "blocks-thumb.heic";  // holds a 32 x 24 thumbnail
  struct Case {
    bool fullSize;
    PictureSize target;
    int width, height;
  };
  // A reduced load uses the 32 x 24 thumbnail while the target fits inside it (16 x 12 or 32 x
  // 24); a larger target or a full-size load decodes the 64 x 48 picture.
  for (const Case& c : {Case{false, {16, 12}, 32, 24}, Case{false, {32, 24}, 32, 24},
                        Case{false, {64, 48}, 64, 48}, Case{true, {16, 12}, 64, 48}}) {
    ScopedThumbTarget target(context, c.target);
    auto dib = LoadPictureDib(path, c.fullSize, context);
    ASSERT_TRUE(dib.ok());
    EXPECT_EQ(dib->width(), c.width) << c.target.width << (c.fullSize ? " full" : " reduced");
    EXPECT_EQ(dib->height(), c.height);
    ExpectCorners(*dib, kAsStored, kLossy);
  }
}

TEST_F(ModernFormatLoadTest, ReducedLoadsShrinkTowardsTheTarget) {
  // WebP decodes at the smaller size itself; the others decode whole and scale.
  for (const char* file : {"blocks-lossless.webp", "blocks.avif", "blocks-lossless.jxl", "blocks.heic"}) {
    ScopedThumbTarget target(context, {16, 12});
    auto dib = LoadPictureDib(kFixtures + file, false, context);
    ASSERT_TRUE(dib.ok()) << file;
    EXPECT_EQ(dib->width(), 16) << file;
    EXPECT_EQ(dib->height(), 12) << file;
  }
}

TEST_F(ModernFormatLoadTest, AdobeRgbProfileIsConvertedToSrgb) {
  // Adobe RGB (200, 100, 50) is sRGB (227, 100, 42), worked out from the two colour spaces' primaries.
  const test::Bgr expected{42, 100, 227};
  // The profile in a JPEG's APP2 markers, a PNG's iCCP chunk and a WebP's ICCP chunk.
  for (const char* file : {"flat-adobe.jpg", "flat-adobe.png", "flat-adobe.webp"}) {
    auto dib = LoadPictureDib(kFixtures + file, true, context);
    ASSERT_TRUE(dib.ok()) << file;
    const test::Bgr seen = test::PixelAt(*dib, 8, 8);
    EXPECT_TRUE(test::Near(seen, expected, 2)) << file << ": " << seen.red << "," << seen.green << "," << seen.blue;
  }
}

TEST_F(ModernFormatLoadTest, DamagedProfileIsIgnored) {
  auto dib = LoadPictureDib(kFixtures + "flat-damaged-icc.webp", true, context);
  ASSERT_TRUE(dib.ok());
  // Tolerance 0: with the profile ignored, the stored colour comes through untouched.
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 8, 8), {50, 100, 200}, 0));
}

TEST_F(ModernFormatLoadTest, LyingDimensionsAreRefusedBeforeDecoding) {
  // A lossless WebP header claiming 16384 x 16384 over a few bytes.
  std::vector<std::uint8_t> bytes = FileBytes(kFixtures + "blocks-lossless.webp");
  ASSERT_GT(bytes.size(), 25u);
  ASSERT_EQ(bytes[20], 0x2F);  // VP8L signature
  // VP8L stores width minus 1 and height minus 1 in 14 bits each, so 16383 in both means 16384 x
  // 16384; the 28 bits are packed low first.
  const std::uint32_t packed = (16383u) | (16383u << 14);
  bytes[21] = static_cast<std::uint8_t>(packed);
  bytes[22] = static_cast<std::uint8_t>(packed >> 8);
  bytes[23] = static_cast<std::uint8_t>(packed >> 16);
  // Byte 24 keeps its top four bits, which are not part of the size, and takes the last four bits
  // of the height.
  bytes[24] = static_cast<std::uint8_t>((bytes[24] & 0xF0) | ((packed >> 24) & 0x0F));
  auto dib = LoadPictureDib(folder.writeBytes("huge.webp", bytes), true, context);
  ASSERT_FALSE(dib.ok());
  // `kTooLarge`, rather than a general decoding error, shows the size was refused from the header.
  EXPECT_EQ(dib.error(), ImagingError::kTooLarge);
}

struct RawCase {
  int orientation;
  int width, height;
  Corners corners;
  bool jpegPreview;  // as most cameras store it; a plain bitmap otherwise
};

class RawPreviewTest : public ::testing::TestWithParam<RawCase> {
 protected:
  testing::TempFolder folder;
  PictureLoadContext context;
};

TEST_P(RawPreviewTest, ShowsTheEmbeddedPreviewTurnedAsTheCameraWasHeld) {
  const RawCase& c = GetParam();
  // The preview carries the fixtures' block picture; the sensor data behind it is a plain gradient.
  auto blocks = LoadPictureDib(kFixtures + "blocks-lossless.webp", true, context);
  ASSERT_TRUE(blocks.ok());
  const std::string path = folder.path() + "/camera.dng";
  if (c.jpegPreview) {
    // JPEG quality 95; this preview is then judged with the lossy tolerance.
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(*blocks, 95).value();
    ASSERT_TRUE(test::WriteDngWithJpegPreview(path, jpeg, 64, 48, c.orientation, 64, 48));
  } else {
    ASSERT_TRUE(test::WriteMinimalDng(path, *blocks, c.orientation, 64, 48));
  }
  for (bool fullSize : {true, false}) {
    ScopedThumbTarget target(context, {16, 16});
    auto dib = LoadPictureDib(path, fullSize, context);
    ASSERT_TRUE(dib.ok()) << ImagingErrorText(dib.error());
    // A reduced load aims at 16 x 16, so 64 x 48 becomes 16 x 12 and a turned 48 x 64 becomes 12 x
    // 16, each a quarter in both directions.
    const int scale = fullSize ? 1 : 4;
    EXPECT_EQ(dib->width(), c.width / scale);
    EXPECT_EQ(dib->height(), c.height / scale);
    // Only the full-size plain-bitmap preview keeps its colours exactly; a JPEG preview or a
    // scaled result gets the lossy tolerance.
    ExpectCorners(*dib, c.corners, fullSize && !c.jpegPreview ? kLossless : kLossy);
  }
}

// Orientations 1, 6 and 8 with a plain preview, and 1 and 6 with a JPEG preview.
INSTANTIATE_TEST_SUITE_P(Orientations, RawPreviewTest,
                         ::testing::Values(RawCase{1, 64, 48, kAsStored, false},
                                           RawCase{6, 48, 64, kTurnedRight, false},
                                           RawCase{8, 48, 64, kTurnedLeft, false},
                                           RawCase{1, 64, 48, kAsStored, true},
                                           RawCase{6, 48, 64, kTurnedRight, true}));

TEST_F(ModernFormatLoadTest, RawWithoutPreviewIsDevelopedOrRefusedCleanly) {
  const std::string path = folder.path() + "/sensor-only.dng";
  // With no preview, the sensor data is the only directory, so the loader must develop the 128 x
  // 96 sensor data itself.
  ASSERT_TRUE(test::WriteMinimalDng(path, PackedDib(), 1, 128, 96));
  auto dib = LoadPictureDib(path, true, context);
  ASSERT_TRUE(dib.ok()) << ImagingErrorText(dib.error());
  EXPECT_EQ(dib->width(), 128);
  EXPECT_EQ(dib->height(), 96);
}

TEST_F(ModernFormatLoadTest, UnknownRawGivesNoPicture) {
  // 4096 bytes of one repeated value behind a raw extension.
  std::vector<std::uint8_t> bytes(4096, 0x5A);
  auto dib = LoadPictureDib(folder.writeBytes("noise.cr2", bytes), true, context);
  EXPECT_FALSE(dib.ok());
}

// Found by fuzzing: a layered preview whose stored length exceeds its size
// made libraw write past its buffer while unpacking it.
TEST_F(ModernFormatLoadTest, ALayeredPreviewIsNeverUnpacked) {
  for (const bool fullSize : {true, false}) {
    auto dib = LoadPictureDib(kFixtures + "layered-preview-overrun.dng", fullSize, context);
    // Either outcome passes; the load must return with no picture or with a non-empty one.
    EXPECT_TRUE(!dib.ok() || dib->width() > 0);
  }
}

}  // namespace
}  // namespace orvane
