// A header may claim any size; the readers refuse a claim the file's data
// cannot back before allocating it, yet still show truncated files and the
// most tightly compressed pictures real writers make.
#include <gtest/gtest.h>

#include <functional>

#include "codec_fixtures.h"
#include "imaging/codec/codec_library.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {
namespace {

using test::BmpFile;
using test::Bytes;
using test::PcxFile;
using test::TgaFile;
using Decode = std::function<Result<PackedDib, ImagingError>(const Bytes&)>;

// These wrappers give each reader the single Decode signature the case tables hold, passing only
// the bytes.
Result<PackedDib, ImagingError> Bmp(const Bytes& b) { return rdbmpstreamdib(b); }
Result<PackedDib, ImagingError> Tga(const Bytes& b) { return rdtgastreamdib(b); }
Result<PackedDib, ImagingError> Pcx(const Bytes& b) { return rdpcxstreamdib(b); }
Result<PackedDib, ImagingError> Jpeg(const Bytes& b) { return rdjpgstreamdib(b); }

// `count` repetitions of `unit`.
Bytes Repeat(const Bytes& unit, std::size_t count) {
  Bytes out;
  // A count of 0 gives no bytes.
  for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// RLE8 rows of `width` pixels of index 1 in runs of 255, each row ended.
Bytes SolidRle8(std::int32_t width, std::int32_t height) {
  Bytes row;
  // Each run is a count byte followed by index 1; a width of 2040 makes eight full runs of 255,
  // since 8 x 255 = 2040.
  for (std::int32_t left = width; left > 0; left -= 255) {
    row.insert(row.end(), {static_cast<std::uint8_t>(std::min(left, 255)), 1});
  }
  // 0, 0 ends the row, and the 0, 1 below ends the picture, so 500 rows take 500 x 18 + 2 = 9002
  // bytes.
  row.insert(row.end(), {0, 0});
  Bytes out = Repeat(row, static_cast<std::size_t>(height));
  out.insert(out.end(), {0, 1});
  return out;
}

// PCX lines of `lineBytes` equal bytes in runs of 63.
Bytes SolidPcx(std::size_t lineBytes, std::int32_t height) {
  Bytes line;
  // Each run is 0xC0 with the count in its low six bits, followed by the value 7; subtracting
  // min(left, 63) cannot go below zero. A 2000-byte line takes 31 runs of 63 and one of 47, 64
  // bytes in all.
  for (std::size_t left = lineBytes; left > 0; left -= std::min<std::size_t>(left, 63)) {
    line.insert(line.end(), {static_cast<std::uint8_t>(0xC0 | std::min<std::size_t>(left, 63)), 7});
  }
  return Repeat(line, static_cast<std::size_t>(height));
}

// A JPEG whose frame header claims `width` x `height`.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
  // A real 16 x 16 JPEG at quality 75, whose frame header is patched afterwards.
  Bytes jpeg = *wrjpgstreamdib(test::GradientPicture(16, 16), 75);
  // i + 9 < size keeps every byte written below, up to i + 8, inside the data.
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    // After the FF C0 marker come two length bytes and a precision byte, so the height sits at i +
    // 5 and i + 6 and the width at i + 7 and i + 8, both big-endian. Only the first marker found
    // is changed.
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

Bytes FirstPart(Bytes bytes, double share) {
  // Keeps the first share of the bytes, rounded down: 384 bytes at 0.25 keep 96, which is eight
  // 12-byte rows.
  bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * share));
  return bytes;
}

TEST(ClaimedSize, RefusedWhenTheDataCannotBackIt) {
  // Four entries, each blue, green, red and a zero byte.
  const Bytes fourColours = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
  const struct {
    const char* name;
    Decode decode;
    Bytes file;
  } cases[] = {
      {"BMP of 2554 x 18803 in 125 bytes", Bmp, BmpFile(24, 0, 2554, 18803, {}, Bytes(125, 9))},
      {"RLE8 BMP of 2554 x 18803 ending at once", Bmp, BmpFile(8, 1, 2554, 18803, fourColours, {0, 1})},
      {"RLE4 BMP of 2554 x 18803 in a few runs", Bmp, BmpFile(4, 2, 2554, 18803, fourColours, Repeat({255, 0x12}, 20))},
      {"BMP holding one of its 32 rows", Bmp, BmpFile(24, 0, 4, 32, {}, Bytes(12, 9))},
      {"TGA of 60000 x 4000 in 10 bytes", Tga, TgaFile(2, 24, 0x20, 60000, 4000, {}, 0, Bytes(10, 5))},
      {"run-length TGA of 60000 x 4000", Tga, TgaFile(10, 24, 0x20, 60000, 4000, {}, 0, Repeat({0xFF, 1, 2, 3}, 8))},
      {"PCX of 60000 x 4000 in a few runs", Pcx, PcxFile(8, 1, 60000, 4000, {}, Repeat({0xFF, 1}, 30))},
      {"JPEG frame of 60000 x 4000 over 16 x 16 of data", Jpeg, JpegClaiming(60000, 4000)},
  };
  // Each claim far exceeds what the bytes could fill; for example, 20 RLE4 runs of 255 paint 5100
  // of the roughly 48 million pixels of 2554 x 18803. Each must fail with kCorrupt.
  for (const auto& c : cases) {
    auto dib = c.decode(c.file);
    ASSERT_FALSE(dib.ok()) << c.name;
    EXPECT_EQ(dib.error(), ImagingError::kCorrupt) << c.name;
  }
}

TEST(ClaimedSize, TruncatedAndTightlyCompressedFilesStillShow) {
  // 32 rows of 4 pixels at 3 bytes each, 12 bytes per row, already a multiple of 4, so the rows
  // carry no padding.
  Bytes rows(12 * 32);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i);
  // 256 entries, where index i is grey level i.
  const Bytes greyRamp = [] {
    Bytes p;
    for (int i = 0; i < 256; ++i) {
      const auto v = static_cast<std::uint8_t>(i);
      p.insert(p.end(), {v, v, v, 0});
    }
    return p;
  }();
  // A 256 x 256 JPEG at quality 90, cut to 60 % in one case below.
  const Bytes photo = *wrjpgstreamdib(test::GradientPicture(256, 256), 90);
  const struct {
    const char* name;
    Decode decode;
    Bytes file;
    std::int32_t width, height;
  } cases[] = {
      {"BMP holding 8 of its 32 rows", Bmp, BmpFile(24, 0, 4, 32, {}, FirstPart(rows, 0.25)), 4, 32},
      {"BMP holding 2 of its 32 rows", Bmp, BmpFile(24, 0, 4, 32, {}, FirstPart(rows, 2.0 / 32)), 4, 32},
      {"RLE8 BMP of one colour in runs of 255", Bmp, BmpFile(8, 1, 2040, 500, greyRamp, SolidRle8(2040, 500)), 2040,
       500},
      {"RLE8 BMP that only ends its picture", Bmp, BmpFile(8, 1, 16, 16, greyRamp, {0, 1}), 16, 16},
      {"run-length TGA of one colour in packets of 128", Tga,
       TgaFile(10, 24, 0x20, 1024, 1024, {}, 0, Repeat({0xFF, 1, 2, 3}, 1024 * 8)), 1024, 1024},
      {"TGA holding half its pixels", Tga, TgaFile(2, 24, 0x20, 8, 8, {}, 0, Bytes(3 * 32, 4)), 8, 8},
      {"PCX of one colour in runs of 63", Pcx, PcxFile(8, 1, 2000, 1000, {}, SolidPcx(2000, 1000)), 2000, 1000},
      {"JPEG cut after 60 % of its data", Jpeg, FirstPart(photo, 0.6), 256, 256},
      {"JPEG of one grey at the lowest quality", Jpeg, *wrjpgstreamdib(NewDib({}, 2048, 2048, 24), 1), 2048, 2048},
  };
  // Every file must decode at its full claimed size. The RLE8 case backs 2040 x 500 = 1,020,000
  // pixels with 9002 bytes, and the run-length TGA packs 1024 x 1024 pixels into 8192 packets of
  // 128, which is 32768 bytes.
  for (const auto& c : cases) {
    auto dib = c.decode(c.file);
    ASSERT_TRUE(dib.ok()) << c.name;
    EXPECT_EQ(dib->width(), c.width) << c.name;
    EXPECT_EQ(dib->height(), c.height) << c.name;
  }
}

}  // namespace
}  // namespace orvane
