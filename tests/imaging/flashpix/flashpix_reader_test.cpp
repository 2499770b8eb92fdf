/*
 * Checks ReadFlashPix against files built by the FlashPix fixture: which resolution a full or
 * thumbnail read paints, the full size and bit count it reports, and how far the pixels stray from
 * FixtureColour. Further tests hold the file open elsewhere, replace it with text, break single
 * streams of an in-memory file, and route a .fpx file through LoadPictureDib, each checking the
 * FlashPixError or text that results.
 */
#include "imaging/flashpix/flashpix_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/flashpix/flashpix_fixture.h"
#include "imaging/load_picture.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

using test::FixtureColour;
using test::FixtureResolution;
using test::TileCoding;

// Largest channel difference between the picture and the fixture colours.
int WorstDifference(const Bitmap& bitmap) {
  // Compares at the bitmap's own size, which works at any resolution because FixtureColour scales
  // with the size; pixel bytes come in blue, green, red order, hence p[2 - c].
  int worst = 0;
  for (std::int32_t y = 0; y < bitmap.height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.width(); ++x) {
      const auto want = FixtureColour(x, y, bitmap.width(), bitmap.height());
      const std::uint8_t* p = bitmap.row(y) + 3 * x;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[2 - c] - want[c]));  // blue, green, red
    }
  }
  return worst;
}

// One read: the resolutions to write, smallest first; the best flag passed to ReadFlashPix; the
// index of the resolution expected in the bitmap; the bits the read reports; and the largest
// channel difference allowed.
struct ReadCase {
  const char* name;
  std::vector<FixtureResolution> resolutions;
  bool best;
  std::size_t expectedResolution;
  int bits;
  int tolerance;  // 0 for raw tiles
};

class FlashPixRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FlashPixRead, PaintsTheChosenResolutionAndReportsTheFullSize) {
  const ReadCase& c = GetParam();
  const TempFolder folder;
  const std::filesystem::path path = folder.file(std::string(c.name) + ".fpx");
  test::WriteFlashPix(path, c.resolutions);
  auto read = ReadFlashPix(path.string(), c.best);
  ASSERT_TRUE(read.ok()) << FlashPixErrorText(read.error());
  const FixtureResolution& chosen = c.resolutions[c.expectedResolution];
  // The bitmap has the chosen resolution's size at 24 bits, while width and height report the
  // largest resolution whatever was painted.
  EXPECT_EQ(read->bitmap.width(), chosen.width);
  EXPECT_EQ(read->bitmap.height(), chosen.height);
  EXPECT_EQ(read->bitmap.bitsPerPixel(), 24);
  EXPECT_EQ(read->width, c.resolutions.back().width);
  EXPECT_EQ(read->height, c.resolutions.back().height);
  // The reported bits are 32 only in the four-channel YCbCr-with-opacity case, although the bitmap
  // itself stays 24-bit.
  EXPECT_EQ(read->bits, c.bits);
  EXPECT_LE(WorstDifference(read->bitmap), c.tolerance);
}

constexpr TileCoding kRaw = TileCoding::kRaw;
constexpr TileCoding kShared = TileCoding::kJpegShared;

// In every case a best read paints the last resolution and a thumbnail read paints index 1, the
// second smallest; JPEG cases allow a difference of 6.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FlashPixRead,
    ::testing::Values(
        // 100 x 70: 2 x 2 tiles, the right and bottom ones clipped.
        ReadCase{"twoJpegSharedBest", {{32, 22, kShared}, {100, 70, kShared}}, true, 1, 24, 6},
        ReadCase{"twoJpegSharedThumbnail", {{32, 22, kShared}, {100, 70, kShared}}, false, 1, 24, 6},
        ReadCase{"threeRawBest", {{25, 18, kRaw}, {50, 35, kRaw}, {100, 70, kRaw}}, true, 2, 24, 0},
        ReadCase{"threeRawThumbnail", {{25, 18, kRaw}, {50, 35, kRaw}, {100, 70, kRaw}}, false, 1, 24, 0},
        ReadCase{"threeMixedThumbnail", {{25, 18, kRaw}, {130, 65, kShared}, {260, 130, kRaw}}, false, 1, 24, 6},
        ReadCase{"ownTables", {{30, 20, TileCoding::kJpegOwn}, {129, 64, TileCoding::kJpegOwn}}, true, 1, 24, 6},
        ReadCase{"rgbWithoutConversion", {{16, 16, kRaw}, {100, 70, TileCoding::kJpegRgb}}, true, 1, 24, 6},
        ReadCase{"yCbCrWithOpacity", {{16, 16, kRaw}, {70, 70, TileCoding::kJpegYCbCrA}}, true, 1, 32, 6}),
    [](const auto& param) { return std::string(param.param.name); });

// With only one resolution a full read works, but a thumbnail read fails when it opens a
// resolution storage.
TEST(FlashPixRead, SingleResolutionServesFullSizeButNoThumbnail) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("single.fpx");
  test::WriteFlashPix(path, {{100, 70, kShared}});
  EXPECT_TRUE(ReadFlashPix(path.string(), true).ok());
  auto thumbnail = ReadFlashPix(path.string(), false);
  ASSERT_FALSE(thumbnail.ok());
  EXPECT_EQ(thumbnail.error(), FlashPixError::kResolutionStorage);
  EXPECT_EQ(FlashPixErrorText(thumbnail.error()), "Failed to open the Resolution 0000 storage!");
}

TEST(FlashPixRead, FileHeldElsewhereOrNoCompoundFileFailsAtTheRootStorage) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("held.fpx");
  test::WriteFlashPix(path, {{16, 16, kRaw}, {100, 70, kRaw}});
  {
    // While another open compound file holds the path, the reader fails at the root storage; once
    // the holder leaves the scope, the same file reads.
    auto holder = storage::CompoundFile::Open(path, storage::OpenMode::kRead);
    ASSERT_TRUE(holder.ok());
    auto read = ReadFlashPix(path.string(), true);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(FlashPixErrorText(read.error()), "Failed to open the FPX file root storage!");
  }
  EXPECT_TRUE(ReadFlashPix(path.string(), true).ok());
  // A file of plain text and a path that does not exist both fail at the same root-storage step.
  std::ofstream(path, std::ios::trunc) << "no compound file";
  EXPECT_EQ(ReadFlashPix(path.string(), true).error(), FlashPixError::kRootStorage);
  EXPECT_EQ(ReadFlashPix(folder.file("missing.fpx"), true).error(), FlashPixError::kRootStorage);
}

// Each case breaks one part of a good two-resolution file.
struct BrokenCase {
  const char* name;
  void (*breakIt)(storage::Storage root);
  FlashPixError expected;
};

// Opens the named resolution storage inside the picture object.
storage::Storage Resolution(storage::Storage root, const char* name) {
  return *root.OpenStorage("Data Object Store 000001")->OpenStorage(name);
}

void ReplaceHeader(storage::Storage root, const std::vector<std::uint8_t>& bytes) {
  auto resolution = Resolution(root, "Resolution 0001");
  ASSERT_TRUE(resolution.CreateStream("Subimage 0000 Header", true)->Write(bytes));
}

// Builds 28 zero bytes and the nine words for a 100 x 70 picture with the given tile and channel
// counts but no tile entries, so any nonzero tile count leaves the table short.
std::vector<std::uint8_t> HeaderWith(std::uint32_t tiles, std::uint32_t channels) {
  std::vector<std::uint8_t> bytes(28 + 36, 0);
  const std::uint32_t values[] = {36, 100, 70, tiles, 64, 64, channels, 64, 16};
  for (std::size_t i = 0; i < 9; ++i) {
    for (int b = 0; b < 4; ++b) bytes[28 + 4 * i + b] = static_cast<std::uint8_t>(values[i] >> (8 * b));
  }
  return bytes;
}

// Each case starts from a good three-resolution file and reads a thumbnail, which paints
// Resolution 0001; the case that removes only Resolution 0002's header shows that the largest
// resolution's header is still needed.
TEST(FlashPixRead, BrokenFilesGiveTheFirstErrorText) {
  const std::vector<BrokenCase> cases = {
      {"no picture object", [](storage::Storage root) { ASSERT_TRUE(root.Destroy("Data Object Store 000001")); },
       FlashPixError::kDataObjectStore},
      {"no header stream",
       [](storage::Storage root) { ASSERT_TRUE(Resolution(root, "Resolution 0001").Destroy("Subimage 0000 Header")); },
       FlashPixError::kHeaderStream},
      {"no header stream in the largest resolution only",
       [](storage::Storage root) { ASSERT_TRUE(Resolution(root, "Resolution 0002").Destroy("Subimage 0000 Header")); },
       FlashPixError::kHeaderStream},
      {"no data stream",
       [](storage::Storage root) { ASSERT_TRUE(Resolution(root, "Resolution 0001").Destroy("Subimage 0000 Data")); },
       FlashPixError::kImageData},
      {"header cut short", [](storage::Storage root) { ReplaceHeader(root, std::vector<std::uint8_t>(40, 0)); },
       FlashPixError::kHeaderInfo},
      {"tile table cut short", [](storage::Storage root) { ReplaceHeader(root, HeaderWith(4, 3)); },
       FlashPixError::kHeaderInfo},
      // Not read: a picture of that many tiles would come out blank.
      {"ten thousand tiles", [](storage::Storage root) { ReplaceHeader(root, HeaderWith(10000, 3)); },
       FlashPixError::kHeaderInfo},
      {"five channels", [](storage::Storage root) { ReplaceHeader(root, HeaderWith(0, 5)); },
       FlashPixError::kHeaderInfo},
      {"shared tables missing",
       [](storage::Storage root) {
         ASSERT_TRUE(root.OpenStorage("Data Object Store 000001")->Destroy(u"\u0005Image Contents"));
       },
       FlashPixError::kJpeg},
      {"tile data not a JPEG",
       [](storage::Storage root) {
         auto data = Resolution(root, "Resolution 0001").OpenStream("Subimage 0000 Data");
         ASSERT_TRUE(data->Write(std::vector<std::uint8_t>(200, 0x55)));
       },
       FlashPixError::kJpeg},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file lives in memory, so each case starts fresh without touching disk.
    auto file = storage::CompoundFile::CreateOn(std::make_unique<storage::MemoryFile>());
    ASSERT_TRUE(file.ok());
    test::WriteFlashPixInto(file->Root(), {{16, 16, kShared}, {100, 70, kShared}, {200, 140, kShared}});
    c.breakIt(file->Root());
    auto read = ReadFlashPixFrom(file->Root(), false);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), c.expected) << FlashPixErrorText(read.error());
  }
  // The header error text has two lines: a general one, then the specific one.
  EXPECT_EQ(FlashPixErrorText(FlashPixError::kHeaderInfo),
            "Couldn't open the designated FPX file.\nFailed to extract Image header info from FPX file!");
}

TEST(FlashPixRead, LoaderHandsFpxFilesToTheReader) {
  const TempFolder folder;
  const std::filesystem::path path = folder.file("loaded.fpx");
  test::WriteFlashPix(path, {{50, 35, kRaw}, {100, 70, kRaw}, {200, 140, kRaw}});
  PictureLoadContext context;
  // A thumbnail load of the three raw resolutions gives the 100-wide middle one and records the
  // type as FPX; a full load gives 200 x 140 at 24 bits.
  auto small = LoadPictureDib(path.string(), false, context);
  ASSERT_TRUE(small.ok()) << ImagingErrorText(small.error());
  EXPECT_EQ(small->width(), 100);
  EXPECT_EQ(context.LastPictureType, "FPX");
  auto full = LoadPictureDib(path.string(), true, context);
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full->width(), 200);
  EXPECT_EQ(full->height(), 140);
  EXPECT_EQ(full->bitsPerPixel(), 24);
}

}  // namespace
}  // namespace orvane
