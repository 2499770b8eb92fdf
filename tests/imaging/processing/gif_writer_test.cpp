/*
 * Writes GIFs from packed pictures and from bitmaps, then decodes them with giflib and compares
 * colours. DecodeGif feeds giflib from memory through ReadFromSource, which advances a Source
 * position, and rebuilds a 24-bit picture from the global colour map. The fixture gives every test
 * its own temporary folder, so both the written contents and the absence of files can be checked.
 */
#include "imaging/processing/gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "picture_fixtures.h"
#include "support/file_bytes.h"
#include "support/synthetic_photo.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::Bgr;
using testing::ReadWholeFileBytes;

// A read position into a byte span; giflib hands it back through UserData on every read.
struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

int ReadFromSource(GifFileType* gif, GifByteType* buffer, int size) {
  auto* source = static_cast<Source*>(gif->UserData);
  // Copies at most what remains, so a read of 10 with 3 bytes left returns 3.
  const std::size_t count = std::min(static_cast<std::size_t>(size), source->bytes.size() - source->position);
  std::memcpy(buffer, source->bytes.data() + source->position, count);
  source->position += count;
  return static_cast<int>(count);
}

// The GIF decoded by giflib as a 24-bit picture; empty when it does not decode.
PackedDib DecodeGif(std::span<const std::uint8_t> bytes, int* colourCount = nullptr) {
  Source source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFromSource, &error);
  if (!gif) return {};
  PackedDib dib;
  // Only a single-image GIF with a global colour map is rebuilt. Anything else leaves the result
  // empty, which the tests treat as a failure to decode.
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap) {
    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject& map = *gif->SColorMap;
    if (colourCount) *colourCount = map.ColorCount;
    dib = testing::MakePicture24(gif->SWidth, gif->SHeight, [&](std::int32_t x, std::int32_t y) {
      // RasterBits holds one colour-map index per pixel, row after row, so pixel (x, y) is at y
      // times SWidth plus x.
      const GifColorType c = map.Colors[image.RasterBits[y * gif->SWidth + x]];
      return Bgr{c.Blue, c.Green, c.Red};
    });
  }
  // The handle is closed whether or not the picture was rebuilt.
  DGifCloseFile(gif, &error);
  return dib;
}

class GifWriterTest : public ::testing::Test {
 protected:
  testing::TempFolder temp_;
  // Initialised from temp_, which is declared first and so is constructed before this path.
  const std::filesystem::path folder_{temp_.path()};
};

// A photo must get a full 256-entry colour map and come back at its size, with a mean error under
// 4 levels per channel.
TEST_F(GifWriterTest, PhotosComeBackCloseThroughAPaletteOfTheirOwn) {
  const PackedDib photo = testing::MakeSyntheticPhoto(120, 80);
  auto bytes = wrgifstreamdib(photo);
  ASSERT_TRUE(bytes.ok());
  int colours = 0;
  const PackedDib decoded = DecodeGif(*bytes, &colours);
  ASSERT_FALSE(decoded.empty());
  EXPECT_EQ(colours, 256);
  ASSERT_EQ(decoded.width(), 120);
  ASSERT_EQ(decoded.height(), 80);
  double error = 0;
  for (std::int32_t y = 0; y < 80; ++y)
    for (std::int32_t x = 0; x < 120; ++x)
      for (std::size_t c = 0; c < 3; ++c)
        error += std::abs(testing::ColourAt(decoded, x, y)[c] - testing::ColourAt(photo, x, y)[c]);
  EXPECT_LT(error / (120 * 80 * 3), 4.0);
}

TEST_F(GifWriterTest, IndexedPicturesAndBitmapsComeBackExactly) {
  const std::array<RgbQuad, 3> palette{RgbQuad{10, 20, 30, 0}, RgbQuad{200, 100, 0, 0}, RgbQuad{255, 255, 255, 0}};
  // bits is the source depth, gifBits the depth asked of the writer, and colours the expected map
  // size. An 8-bit source written at 4 bits must give a 16-entry map.
  const struct { int bits, gifBits, colours; } cases[] = {{1, 8, 2}, {4, 8, 16}, {8, 8, 256}, {8, 4, 16}, {8, 1, 2}};
  for (const auto& c : cases) {
    // When either the source or the GIF is 1 bit, only indices 0 and 1 are drawn, so two palette
    // entries suffice; otherwise all three are used.
    const unsigned used = c.gifBits == 1 || c.bits == 1 ? 2 : 3;
    const PackedDib source = testing::MakeIndexed(
        17, 9, c.bits, palette, [&](std::int32_t x, std::int32_t y) { return static_cast<unsigned>((x + y) % used); });
    const auto path = folder_ / "picture.gif";
    ASSERT_TRUE(wrgiffiledib(path, c.gifBits, source).ok());
    int colours = 0;
    const PackedDib decoded = DecodeGif(ReadWholeFileBytes(path), &colours);
    ASSERT_FALSE(decoded.empty()) << c.bits;
    EXPECT_EQ(colours, c.colours) << c.bits << " as " << c.gifBits;
    EXPECT_EQ(testing::LargestDifference(decoded, source), 0) << c.bits << " as " << c.gifBits;

    // The same picture sent as a bitmap through writegiffile must also decode exactly.
    ASSERT_TRUE(writegiffile(path, 8, testing::ToBitmap(source)).ok());
    EXPECT_EQ(testing::LargestDifference(DecodeGif(ReadWholeFileBytes(path)), source), 0) << "bitmap " << c.bits;
  }
}

// Writing into a missing folder fails with kWriteFailed and must not create that folder. Bad depth
// and empty inputs fail too, and the folder must stay empty after all of them.
TEST_F(GifWriterTest, FailuresWriteNothing) {
  const PackedDib photo = testing::MakeSyntheticPhoto(10, 10);
  const auto missing = folder_ / "no-such-folder" / "picture.gif";
  EXPECT_EQ(wrgiffiledib(missing, 8, photo).error(), ProcessingError::kWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

  const auto path = folder_ / "picture.gif";
  EXPECT_EQ(wrgiffiledib(path, 24, photo).error(), ProcessingError::kUnsupportedDepth);
  EXPECT_EQ(wrgiffiledib(path, 8, PackedDib()).error(), ProcessingError::kNoPicture);
  EXPECT_EQ(writegiffile(path, 8, Bitmap()).error(), ProcessingError::kNoPicture);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

}  // namespace
}  // namespace orvane
