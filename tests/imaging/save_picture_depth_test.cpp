/*
 * Checks that SavePictureDib stores the requested depth in each lossless writer and that the saved
 * files load back as expected: pictures with no more colours than the depth holds come back
 * exactly, photos come back exactly as ReduceDib reduces them, indexed pictures widen to deeper
 * indexed depths without change, and GIF stores at most 8 bits. Files are written into a temporary
 * folder, their stored depth is read with fileinfo, and LoadFull reads them back for comparison
 * with MaxDifference or MeanDifference.
 */
#include <gtest/gtest.h>

#include "imaging/bitmap_conversion.h"
#include "imaging/codec/codec_library.h"
#include "imaging/load_picture.h"
#include "imaging/pixel_rows.h"
#include "imaging/processing/reduce_dib.h"
#include "imaging/save_picture.h"
#include "support/synthetic_photo.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

// A 24-bit picture using exactly `colours` distinct colours (black and white
// for two, which every 1-bit writer can hold).
PackedDib FewColours(int colours) {
  // 37 x 23 gives 851 pixels, enough for every one of up to 256 colours to appear.
  PackedDib dib = NewDib({}, 37, 23, 24);
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    for (std::int32_t x = 0; x < dib.width(); ++x) {
      // The colour index cycles through 0 to colours - 1 along the rows; since the first byte
      // equals the index itself, every index below 256 gives a distinct colour.
      const int i = (x + y * dib.width()) % colours;
      std::uint8_t* p = dib.row(y) + 3 * x;
      if (colours == 2) {
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(i ? 255 : 0);
      } else {
        p[0] = static_cast<std::uint8_t>(i);
        p[1] = static_cast<std::uint8_t>(i * 37);
        p[2] = static_cast<std::uint8_t>(255 - i * 91);
      }
    }
  }
  return dib;
}

PackedDib LoadFull(const std::string& path) {
  PictureLoadContext context;
  auto loaded = LoadPictureDib(path, true, context);
  // A failed load gives an empty DIB, which the tests check for before comparing.
  return loaded ? std::move(*loaded) : PackedDib{};
}

// The average absolute difference per channel byte over 3 x width x height bytes; both pictures
// must be 24-bit and of the same size.
double MeanDifference(const PackedDib& a, const PackedDib& b) {
  double sum = 0;
  for (std::int32_t y = 0; y < a.height(); ++y)
    for (std::int32_t x = 0; x < 3 * a.width(); ++x) sum += std::abs(a.row(y)[x] - b.row(y)[x]);
  return sum / (3.0 * a.width() * a.height());
}

const char* const kLosslessWriters[] = {"a.bmp", "a.png", "a.pcx", "a.tif", "a.gif"};

// Depths 8, 4 and 1 give FewColours pictures of 256, 16 and 2 colours, exactly as many as each
// depth holds.
TEST(SavePictureDib, FewerBitsStoreThatDepthAndTheReducedColours) {
  testing::TempFolder folder;
  const PackedDib photo = testing::MakeSyntheticPhoto(61, 40);
  for (const int depth : {8, 4, 1}) {
    const PackedDib few = FewColours(1 << depth);
    // The expected photo is the ReduceDib result widened to 24 bits, so saving must use the same
    // reduction, palette and dither.
    const PackedDib reduced = CopyAs24(ReduceDib(photo, depth).value());
    for (const char* name : kLosslessWriters) {
      const std::string path = folder.file(name);
      // A picture with no more colours than the depth holds keeps them all.
      ASSERT_TRUE(SavePictureDib(path, few, depth, 80).ok()) << name << " " << depth;
      EXPECT_EQ(fileinfo(path)->bits, depth) << name;
      const PackedDib fewBack = LoadFull(path);
      ASSERT_FALSE(fewBack.empty()) << name << " " << depth;
      EXPECT_EQ(test::MaxDifference(fewBack, few), 0) << name << " " << depth;

      // A photo comes back as ReduceDib made it, palette and dither intact.
      ASSERT_TRUE(SavePictureDib(path, photo, depth, 80).ok()) << name << " " << depth;
      EXPECT_EQ(fileinfo(path)->bits, depth) << name;
      const PackedDib photoBack = LoadFull(path);
      ASSERT_FALSE(photoBack.empty()) << name << " " << depth;
      EXPECT_EQ(test::MaxDifference(photoBack, reduced), 0) << name << " " << depth;
    }
  }
}

TEST(SavePictureDib, IndexedPicturesWidenToADeeperIndexedDepthExactly) {
  testing::TempFolder folder;
  // A 1-bit black and white picture saved at 4 and then 8 bits must keep its two colours exactly.
  const PackedDib twoColours = ReduceDib(FewColours(2), 1).value();
  const PackedDib expected = CopyAs24(twoColours);
  for (const char* name : {"w.bmp", "w.png", "w.pcx"}) {
    for (const int depth : {4, 8}) {
      const std::string path = folder.file(name);
      ASSERT_TRUE(SavePictureDib(path, twoColours, depth, 80).ok()) << name << " " << depth;
      EXPECT_EQ(fileinfo(path)->bits, depth) << name;
      EXPECT_EQ(test::MaxDifference(LoadFull(path), expected), 0) << name << " " << depth;
    }
  }
}

TEST(SavePictureDib, GifOfAPhotoHasAFullPaletteAndStaysClose) {
  testing::TempFolder folder;
  const PackedDib photo = testing::MakeSyntheticPhoto(120, 80);
  // Callers pass 8 (conversion) or 24 (saving an edited picture): both give 8 bits.
  for (const int bits : {8, 24}) {
    const std::string path = folder.file("photo.gif");
    ASSERT_TRUE(SavePictureDib(path, photo, bits, 80).ok()) << bits;
    // Both requested depths must give an 8-bit GIF.
    EXPECT_EQ(fileinfo(path)->bits, 8);
    PictureLoadContext context;
    auto loaded = LoadPictureDib(path, true, context);
    ASSERT_TRUE(loaded.ok()) << bits;
    EXPECT_EQ(context.LastPictureType, "GIF");
    ASSERT_EQ(loaded->width(), 120);
    ASSERT_EQ(loaded->height(), 80);
    // A mean error below 4 levels per channel shows the reduction to 256 colours stays close to
    // the photo.
    EXPECT_LT(MeanDifference(*loaded, photo), 4.0) << bits;
  }
}

// A 24-bit picture with at most 256 colours is stored at 8 bits without loss, while an indexed
// picture keeps its own depth of 4 or 1 even though 24 bits are requested.
TEST(SavePictureDib, GifKeepsUpTo256ColoursAndIndexedPicturesExactly) {
  testing::TempFolder folder;
  const struct {
    const char* what;
    PackedDib picture;
    int storedBits;
  } cases[] = {
      {"256 colours at 24 bits", FewColours(256), 8},
      {"8 colours at 24 bits", test::BlockPicture(4, 2, 5), 8},
      {"16 colours at 4 bits", ReduceDib(FewColours(16), 4).value(), 4},
      {"black and white at 1 bit", ReduceDib(FewColours(2), 1).value(), 1},
  };
  for (const auto& c : cases) {
    const std::string path = folder.file("few.gif");
    ASSERT_TRUE(SavePictureDib(path, c.picture, 24, 80).ok()) << c.what;
    EXPECT_EQ(fileinfo(path)->bits, c.storedBits) << c.what;
    // A 24-bit picture is compared with itself and an indexed one with its 24-bit copy, since what
    // is loaded back is 24-bit.
    const PackedDib expected = c.picture.bitsPerPixel() == 24 ? PackedDib{} : CopyAs24(c.picture);
    EXPECT_EQ(test::MaxDifference(LoadFull(path), expected.empty() ? c.picture : expected), 0) << c.what;
  }
}

}  // namespace
}  // namespace orvane
