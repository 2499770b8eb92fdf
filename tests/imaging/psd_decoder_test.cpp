/*
 * Tests the PSD decoder on files built in memory by WritePsd, loaded through a ByteReader,
 * comparing the decoded colours, the reported depth and the error codes with expected values. Load
 * keeps the load status and the decoder together, and Pixels turns a loaded bitmap into a 24-bit
 * DIB and reads it back as red, green, blue triples. The cases cover each colour mode and sample
 * depth, header-only property reads, signature recognition, refused files and files whose pixel
 * data ends early.
 */
#include "imaging/decoders/image_psd.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "imaging/bitmap_conversion.h"
#include "imaging/psd_fixture_writer.h"

namespace orvane {
namespace {

using namespace orvane::test;

using Rgb = std::array<std::uint8_t, 3>;

// Pairs the result of LoadFromStream with the decoder that produced it, so a test can check both
// the error and what the decoder holds afterwards.
struct Loaded {
  Status<ImageGraphicError> status;
  PsdDecoder psd;
};

std::unique_ptr<Loaded> Load(const Bytes& file) {
  auto loaded = std::make_unique<Loaded>();
  // The stream reads straight from `file` and lives only for this call, so LoadFromStream must
  // finish all its reading before Load returns.
  ByteReader stream(file);
  loaded->status = loaded->psd.LoadFromStream(stream);
  return loaded;
}

// Yields pixels row by row and left to right in the DIB's own row order, which is how the expected
// vectors below list the four pixels of a 2 x 2 picture.
std::vector<Rgb> Pixels(const Bitmap& bitmap) {
  PackedDib dib = Dib24FromBitmap(bitmap);
  std::vector<Rgb> pixels;
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    for (std::int32_t x = 0; x < dib.width(); ++x) {
      const std::uint8_t* p = dib.row(y) + 3 * x;
      // The 24-bit DIB stores blue, green, red, so the three bytes are reversed into red, green,
      // blue.
      pixels.push_back({p[2], p[1], p[0]});
    }
  }
  return pixels;
}

// Multiplying by 257 spreads 8-bit levels exactly over the 16-bit range (255 becomes 65535 and 85
// becomes 21845), so 16-bit fixtures should decode to the same 8-bit colours as their 8-bit
// versions.
std::vector<unsigned> Wide(std::vector<unsigned> values) {
  for (auto& v : values) v *= 257;
  return values;
}

// The 768 bytes are three planes of 256: every red, then every green, then every blue, so entry i
// has red at i, green at 256 + i and blue at 512 + i; only entries 0, 1 and 255 are set and the
// rest stay black.
Bytes IndexedColorData() {
  Bytes data(768, 0);
  data[0] = 200, data[256] = 100, data[512] = 50;  // entry 0
  data[1] = 1, data[257] = 2, data[513] = 3;       // entry 1
  data[255] = 9, data[511] = 8, data[767] = 7;     // entry 255
  return data;
}

TEST(PsdDecoder, DecodesEveryColourModeAndDepth) {
  // Each vector holds one colour plane of a 2 x 2 picture in row order, so pixel 3 is (10, 20,
  // 30).
  const std::vector<unsigned> r = {255, 0, 0, 10}, g = {0, 255, 0, 20}, b = {0, 0, 255, 30};
  const std::vector<Rgb> rgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
  // As the expected colours show, a stored 255 means no ink and 0 means full ink: pixel 0 has only
  // cyan ink (C stored as 0) and shows (0, 255, 255), and pixel 3 has only black ink and shows
  // black.
  const std::vector<unsigned> inkC = {0, 255, 255, 255}, inkM = {255, 0, 255, 255}, inkY = {255, 255, 0, 255},
                              inkK = {255, 255, 255, 0};
  const std::vector<Rgb> cmyk = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {0, 0, 0}};
  // L at 255 is white and at 0 is black, while a and b at 128 are neutral, so every pixel comes
  // out as pure white or pure black.
  const std::vector<unsigned> labL = {255, 0, 255, 0}, labAB = {128, 128, 128, 128};
  const std::vector<Rgb> lab = {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}};
  const std::vector<unsigned> grey = {0, 85, 170, 255};
  const std::vector<Rgb> greys = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}};
  // Floating-point samples as stored: 0 to 1 shown, beyond clamped, not-a-number black.
  constexpr unsigned kOne = 0x3F800000, kQuarter = 0x3E800000, kTwo = 0x40000000, kMinusOne = 0xBF800000,
                     kNotANumber = 0x7FC00000;
  // Pixel 3 has red 2.0, clamped to 255, green 0.25, giving 0.25 x 255 = 63.75 and so 64, and blue
  // -1.0, clamped to 0; the not-a-number green of pixel 2 shows as 0.
  const std::vector<unsigned> floatR = {kOne, 0, 0, kTwo}, floatG = {0, kOne, kNotANumber, kQuarter},
                              floatB = {0, 0, kOne, kMinusOne};
  const std::vector<Rgb> floatRgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 64, 0}};

  // The fixture fields are mode, depth, width, height, channel planes, colour mode data and
  // PackBits. `bits` is the bitsPerPixel the decoder reports, not the stored depth: 16-bit grey
  // reports 8, RGB with alpha reports 32, and CMYK with or without alpha reports 24.
  const struct {
    const char* name;
    PsdFixture fixture;
    std::vector<Rgb> expected;
    int bits;
  } cases[] = {
      {"bitmap, 1 is black", {0, 1, 2, 2, {{1, 0, 0, 1}}}, {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}}, 1},
      {"bitmap PackBits", {0, 1, 2, 2, {{0, 1, 1, 0}}, {}, true}, {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}}, 1},
      {"greyscale 8", {1, 8, 2, 2, {grey}}, greys, 8},
      {"greyscale 8 with alpha channel", {1, 8, 2, 2, {grey, {9, 9, 9, 9}}, {}, true}, greys, 8},
      {"greyscale 16 PackBits", {1, 16, 2, 2, {Wide(grey)}, {}, true}, greys, 8},
      {"greyscale 16 raw", {1, 16, 2, 2, {Wide(grey)}}, greys, 8},
      {"duotone", {8, 8, 2, 2, {grey}, Bytes(10, 7)}, greys, 8},
      {"greyscale 32 (floating point)", {1, 32, 2, 2, {{0, kQuarter, kOne, kNotANumber}}},
       {{0, 0, 0}, {64, 64, 64}, {255, 255, 255}, {0, 0, 0}}, 8},
      {"RGB 32 (floating point)", {3, 32, 2, 2, {floatR, floatG, floatB}}, floatRgb, 24},
      {"indexed", {2, 8, 2, 2, {{0, 1, 255, 0}}, IndexedColorData()}, {{200, 100, 50}, {1, 2, 3}, {9, 8, 7}, {200, 100, 50}}, 8},
      {"indexed PackBits", {2, 8, 2, 2, {{1, 1, 0, 255}}, IndexedColorData(), true}, {{1, 2, 3}, {1, 2, 3}, {200, 100, 50}, {9, 8, 7}}, 8},
      {"RGB raw", {3, 8, 2, 2, {r, g, b}}, rgb, 24},
      {"RGB PackBits", {3, 8, 2, 2, {r, g, b}, {}, true}, rgb, 24},
      {"RGB 16 raw", {3, 16, 2, 2, {Wide(r), Wide(g), Wide(b)}}, rgb, 24},
      {"RGB 16 PackBits", {3, 16, 2, 2, {Wide(r), Wide(g), Wide(b)}, {}, true}, rgb, 24},
      {"RGB with alpha", {3, 8, 2, 2, {r, g, b, {1, 2, 3, 4}}, {}, true}, rgb, 32},
      {"RGB with alpha and a spot channel", {3, 8, 2, 2, {r, g, b, {1, 2, 3, 4}, {5, 5, 5, 5}}}, rgb, 32},
      {"multichannel of three", {7, 8, 2, 2, {r, g, b}}, rgb, 24},
      {"CMYK", {4, 8, 2, 2, {inkC, inkM, inkY, inkK}}, cmyk, 24},
      {"CMYK PackBits with alpha", {4, 8, 2, 2, {inkC, inkM, inkY, inkK, {0, 0, 0, 0}}, {}, true}, cmyk, 24},
      {"CMYK 16", {4, 16, 2, 2, {Wide(inkC), Wide(inkM), Wide(inkY), Wide(inkK)}, {}, true}, cmyk, 24},
      {"L*a*b*", {9, 8, 2, 2, {labL, labAB, labAB}}, lab, 24},
      {"L*a*b* with alpha", {9, 8, 2, 2, {labL, labAB, labAB, {0, 0, 0, 0}}, {}, true}, lab, 24},
      {"L*a*b* 16", {9, 16, 2, 2, {Wide(labL), Wide(labAB), Wide(labAB)}}, lab, 24},
  };
  // ASSERT_TRUE stops the whole test at the first case that fails to load, so later cases are not
  // run after it.
  for (const auto& c : cases) {
    const auto loaded = Load(WritePsd(c.fixture));
    ASSERT_TRUE(loaded->status) << c.name;
    EXPECT_EQ(loaded->psd.bitsPerPixel(), c.bits) << c.name;
    EXPECT_EQ(Pixels(loaded->psd), c.expected) << c.name;
  }
}

// ReadImageProperties reads only the header: the properties are filled in but no pixels are
// decoded, so the decoder stays empty.
TEST(PsdDecoder, ReadsPropertiesWithoutDecoding) {
  // The placeholder channels are replaced on the next line by five full 300 x 200 planes, so the
  // file really holds the pixel data the header describes.
  PsdFixture f{4, 16, 300, 200, {{0}, {0}, {0}, {0}, {0}}};
  f.channels.assign(5, std::vector<unsigned>(300 * 200, 0));
  const Bytes file = WritePsd(f);
  PsdDecoder psd;
  ByteReader stream(file);
  ASSERT_TRUE(psd.ReadImageProperties(stream, 0));
  const ImageProperties& p = psd.Properties();
  EXPECT_EQ(p.width, 300u);
  EXPECT_EQ(p.height, 200u);
  // Five stored channels, but only the four CMYK colours count as samples per pixel, giving 4 x 16
  // = 64 bits per pixel.
  EXPECT_EQ(p.channels, 5);
  EXPECT_EQ(p.samplesPerPixel, 4);
  EXPECT_EQ(p.bitsPerSample, 16);
  EXPECT_EQ(p.bitsPerPixel, 64);
  EXPECT_EQ(p.colorScheme, ColorScheme::kCMYK);
  EXPECT_EQ(p.compression, kCompressionNone);
  EXPECT_EQ(p.options, kPropertyBigEndian);
  EXPECT_TRUE(psd.empty());
}

TEST(PsdDecoder, RecognisesVersionOneStreamsOnly) {
  const Bytes file = WritePsd({3, 8, 2, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  Bytes version2 = WritePsd({3, 8, 2, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {}, false, 2});
  Bytes lowerCase = file;
  lowerCase[1] = 'b', lowerCase[2] = 'p', lowerCase[3] = 's';
  // The fixed header is 26 bytes (4 signature, 2 version, 6 reserved, 2 channel count, 4 height, 4
  // width, 2 depth, 2 mode); the cases show that a stream of exactly that length is not
  // recognised, while one more byte is enough.
  const struct {
    const char* name;
    Bytes bytes;
    bool recognised;
  } cases[] = {
      {"version 1", file, true},
      {"lower-case signature", lowerCase, true},
      {"version 2", version2, false},
      {"26 bytes", Bytes(file.begin(), file.begin() + 26), false},
      {"27 bytes", Bytes(file.begin(), file.begin() + 27), true},
      {"not a PSD", Bytes(64, 'x'), false},
  };
  for (const auto& c : cases) {
    ByteReader stream(c.bytes);
    EXPECT_EQ(PsdDecoder::CanLoadStream(stream), c.recognised) << c.name;
    // CanLoadStream must leave the stream at position 0 whether or not it recognises it.
    EXPECT_EQ(stream.position(), 0u) << c.name;
  }
}

TEST(PsdDecoder, BrokenAndHostileFiles) {
  // The empty channel vectors make WritePsd write the header without any pixel data, so the size
  // must be refused from the header alone; 60000 x 60000 is 3.6 billion pixels.
  PsdFixture huge{3, 8, 300000, 300000, {{}, {}, {}}};
  PsdFixture wide{3, 8, 60000, 60000, {{}, {}, {}}};
  // Multichannel mode decodes with three channels (see the earlier test) but is refused with two.
  PsdFixture twoChannels{7, 8, 2, 2, {{1, 2, 3, 4}, {1, 2, 3, 4}}};
  PsdFixture packedFloats{3, 32, 2, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {}, true};
  PsdFixture unknownMode{5, 8, 2, 2, {{1, 2, 3, 4}}};
  const Bytes good = WritePsd({3, 8, 2, 2, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}});
  // The header of the 2 x 2 picture then claims 3000 x 3000 pixels.
  Bytes sliver = good;
  // Offsets 14 and 18 hold the height and the width (after 4 signature, 2 version, 6 reserved and
  // 2 channel-count bytes), and 00 00 0B B8 is 3000, so the header claims far more pixel data than
  // the file holds.
  for (const std::size_t at : {14, 18}) {
    sliver[at] = 0, sliver[at + 1] = 0, sliver[at + 2] = 0x0B, sliver[at + 3] = 0xB8;
  }
  const struct {
    const char* name;
    Bytes bytes;
    ImageGraphicError error;
  } cases[] = {
      {"300,000 x 300,000 refused before allocating", WritePsd(huge), ImageGraphicError::kTooLarge},
      {"too many pixels", WritePsd(wide), ImageGraphicError::kTooLarge},
      {"multichannel of two", WritePsd(twoChannels), ImageGraphicError::kUnsupported},
      {"32 bits per channel, PackBits", WritePsd(packedFloats), ImageGraphicError::kUnsupported},
      {"a sliver of the claimed picture", sliver, ImageGraphicError::kInvalidFormat},
      {"unknown colour mode", WritePsd(unknownMode), ImageGraphicError::kUnsupported},
      {"header cut short", Bytes(good.begin(), good.begin() + 30), ImageGraphicError::kInvalidFormat},
      {"not a PSD", Bytes(64, 0), ImageGraphicError::kInvalidFormat},
  };
  for (const auto& c : cases) {
    const auto loaded = Load(c.bytes);
    ASSERT_FALSE(loaded->status) << c.name;
    EXPECT_EQ(loaded->status.error(), c.error) << c.name;
    // Every refused file must leave the decoder with no picture.
    EXPECT_TRUE(loaded->psd.empty()) << c.name;
  }
}

TEST(PsdDecoder, CutShortDataKeepsThePictureSize) {
  const std::vector<unsigned> r = {255, 255, 255, 255};
  // Raw colour planes that end early: the bitmap is sized but unfilled.
  Bytes raw = WritePsd({3, 8, 2, 2, {r, r, r}});
  // Dropping the last byte of the raw blue plane leaves the whole 2 x 2 bitmap black rather than
  // partly filled.
  raw.resize(raw.size() - 1);
  auto loaded = Load(raw);
  ASSERT_TRUE(loaded->status);
  EXPECT_EQ(Pixels(loaded->psd), std::vector<Rgb>(4, Rgb{0, 0, 0}));

  // Grey rows keep what was there.
  Bytes grey = WritePsd({1, 8, 2, 2, {{10, 20, 30, 40}}});
  // Dropping two bytes removes the second grey row, so the first row keeps its greys and the
  // second stays black.
  grey.resize(grey.size() - 2);
  loaded = Load(grey);
  ASSERT_TRUE(loaded->status);
  EXPECT_EQ(Pixels(loaded->psd), (std::vector<Rgb>{{10, 10, 10}, {20, 20, 20}, {0, 0, 0}, {0, 0, 0}}));

  // PackBits data that ends early fills what it holds.
  Bytes packed = WritePsd({3, 8, 2, 2, {r, r, r}, {}, true});
  // An all-255 two-pixel row packs to three bytes (the 0x80 no-op, 0xFF for a run of two, then
  // 255), so cutting three bytes drops exactly the blue plane's last row: pixel 3 loses its blue
  // while pixel 0 stays white.
  packed.resize(packed.size() - 3);  // the blue plane's second row
  loaded = Load(packed);
  ASSERT_TRUE(loaded->status);
  EXPECT_EQ(Pixels(loaded->psd)[0], (Rgb{255, 255, 255}));
  EXPECT_EQ(Pixels(loaded->psd)[3], (Rgb{255, 255, 0}));
}

}  // namespace
}  // namespace orvane
