/*
 * Checks that `ParallelSrgbConversion` leaves a picture exactly as a single-threaded, row-by-row
 * `ConvertRows` would. It converts rows as a decoder reports them, possibly on another thread. The
 * tests cover all, some or no rows reported, an abandoned decode, a conversion dropped without
 * `Finish`, `ConvertPictureToSrgb`, and a JPEG load with an embedded Adobe RGB profile. The calls
 * go in order: `Begin` with the picture, `RowsDone` with a count that only grows, then `Finish` or
 * `Abandon`. The fixture builds the random picture and its converted reference once per test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "imaging/formats/matrix_shaper_to_srgb.h"
#include "imaging/formats/parallel_srgb_conversion.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/load_picture.h"
#include "imaging/formats/test_profiles.h"
#include "imaging/packed_dib.h"
#include "imaging/test_pictures.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

// Large enough that a second thread takes part.
constexpr std::int32_t kWidth = 1280, kHeight = 1000;

PackedDib CopyOf(const PackedDib& dib) {
  // The whole block is copied, so padding bytes match as well as the pixels.
  PackedDib copy = NewDib({}, dib.width(), dib.height(), 24);
  std::copy(dib.block().begin(), dib.block().end(), copy.block().begin());
  return copy;
}

class ParallelSrgbConversionTest : public ::testing::Test {
 protected:
  ParallelSrgbConversionTest()
      : conversion(MatrixShaperToSrgb::FromProfile(test::ProfileBytes(test::NewAdobeRgbProfile()))),
        picture(NewDib({}, kWidth, kHeight, 24)) {
    // A fixed seed gives the same random picture on every run; every byte of each row is a random
    // level.
    std::mt19937 random(7);
    for (std::int32_t y = 0; y < kHeight; ++y)
      for (std::int32_t x = 0; x < 3 * kWidth; ++x) picture.row(y)[x] = static_cast<std::uint8_t>(random());
    expected = CopyOf(picture);
    // The reference: each row converted on its own on this thread.
    for (std::int32_t y = 0; y < kHeight; ++y) conversion->ConvertRows(expected.row(y), 0, kWidth, 1);
  }

  bool ConvertedAsOneThreadWould() const {
    for (std::int32_t y = 0; y < kHeight; ++y)
      if (!std::equal(picture.row(y), picture.row(y) + 3 * kWidth, expected.row(y))) return false;
    return true;
  }

  std::unique_ptr<const MatrixShaperToSrgb> conversion;
  PackedDib picture, expected;
};

TEST_F(ParallelSrgbConversionTest, RowsReportedByTheDecoderAndTheRestAreEachConvertedOnce) {
  // The decoder reports every row, some rows, or none (a file that broke early).
  for (const std::int32_t reported : {kHeight, kHeight / 3, 0}) {
    SCOPED_TRACE(reported);
    PackedDib original = CopyOf(picture);
    ParallelSrgbConversion parallel(*conversion);
    parallel.Begin(picture);
    for (std::int32_t done = 0; done < reported;) {
      // Reports climb by seven rows, the last clipped to the count: for 333 rows they go 7, 14,
      // ..., 329, 333.
      done = std::min(reported, done + 7);
      parallel.RowsDone(done);
    }
    // `Finish` has to convert the rows never reported, which is all of them when none were.
    parallel.Finish();
    EXPECT_TRUE(ConvertedAsOneThreadWould());
    // Restores the unconverted picture so the next count starts from the same bytes.
    picture = std::move(original);
  }
}

TEST_F(ParallelSrgbConversionTest, AWholePictureConvertsAsOneThreadWould) {
  ConvertPictureToSrgb(picture, *conversion);
  EXPECT_TRUE(ConvertedAsOneThreadWould());
}

TEST_F(ParallelSrgbConversionTest, AnAbandonedDecodeStopsTheWorkerBeforeThePictureGoes) {
  {
    ParallelSrgbConversion parallel(*conversion);
    parallel.Begin(picture);
    parallel.RowsDone(kHeight / 2);
    parallel.Abandon();
    // Replacing the picture right after `Abandon` leaves the worker only the picture's old rows,
    // so the worker must have stopped by then.
    picture = PackedDib();
  }
  // Dropping one that was never finished is as safe, the picture outliving it.
  PackedDib other = CopyOf(expected);
  ParallelSrgbConversion dropped(*conversion);
  dropped.Begin(other);
  // `dropped` is declared after `other`, so it is destroyed first, having seen neither `Finish`
  // nor `Abandon`.
  dropped.RowsDone(200);
}

// A JPEG with `profile` in one APP2 segment right after its start marker.
std::vector<std::uint8_t> Tagged(std::vector<std::uint8_t> jpeg, const std::vector<std::uint8_t>& profile) {
  // The APP2 marker followed by two length bytes filled in below.
  std::vector<std::uint8_t> segment = {0xFF, 0xE2, 0, 0};
  const std::string name = "ICC_PROFILE";
  segment.insert(segment.end(), name.begin(), name.end());
  // The name's terminating zero, then this segment's number 1 of a count of 1.
  segment.insert(segment.end(), {0, 1, 1});
  segment.insert(segment.end(), profile.begin(), profile.end());
  // The length counts its own two bytes and the data but not the marker: a profile of N bytes
  // gives 16 + N.
  const std::size_t length = segment.size() - 2;
  segment[2] = static_cast<std::uint8_t>(length >> 8);
  segment[3] = static_cast<std::uint8_t>(length);
  // The segment goes right after the two-byte start-of-image marker.
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// The decode reports rows to the conversion as it goes; a file that breaks
// half-way still has every row converted, its filler included.
TEST(TaggedJpegLoad, ALargePictureConvertedBesideItsDecodeEqualsOneConvertedAfterIt) {
  const auto conversion = MatrixShaperToSrgb::FromProfile(test::ProfileBytes(test::NewAdobeRgbProfile()));
  const std::vector<std::uint8_t> plain = EncodeJpeg(test::GradientPicture(kWidth, kHeight), 90).value();
  const std::vector<std::uint8_t> tagged = Tagged(plain, test::ProfileBytes(test::NewAdobeRgbProfile()));
  testing::TempFolder folder;
  PictureLoadContext context;
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "broken half-way");
    // Both lose the same tail, so both break at the same place.
    const std::size_t lost = whole ? 0 : plain.size() / 2;
    const auto cut = [lost](const std::vector<std::uint8_t>& bytes) {
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(lost));
    };
    auto expected = LoadPictureDib(folder.writeBytes("plain.jpg", cut(plain)), true, context);
    auto seen = LoadPictureDib(folder.writeBytes("tagged.jpg", cut(tagged)), true, context);
    ASSERT_TRUE(expected.ok() && seen.ok());
    // The plain load converted afterwards, row by row, is what the tagged load must equal.
    for (std::int32_t y = 0; y < kHeight; ++y) conversion->ConvertRows(expected->row(y), 0, kWidth, 1);
    // Zero difference: converting beside the decode must not change a single level.
    EXPECT_EQ(test::MaxDifference(*seen, *expected), 0);
  }
}

}  // namespace
}  // namespace orvane
