/*
 * Tests for ColorConverter: a Layout names source and target schemes, depths and option flags,
 * Manager applies it, and ConvertRow turns rows of interleaved or planar samples into the target
 * layout under a pixel mask. The cases pin exact outputs for each scheme pairing, 16-bit widening
 * and narrowing, alpha handling, packed index depths and the gamma table. Others check that
 * out-of-range settings and pairings with no routine report errors, and that the converter picks
 * up settings changed between rows. The palette tests cover grey ramps, tables read from planes or
 * interleaved entries, and the pixel format number reported for target depth and sample count.
 */
#include "imaging/color/image_color_icc.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orvane {
namespace {

// Unset fields mean 8-bit samples on both sides with no option flags.
struct Layout {
  ColorScheme source;
  ColorScheme target;
  int sourceBits = 8;
  int targetBits = 8;
  std::uint8_t sourceOptions = 0;
  std::uint8_t targetOptions = 0;
};

// Setter failures are recorded through EXPECT_TRUE, but the converter is still returned, so a
// refused depth leaves the earlier value in force.
ColorConverter Manager(const Layout& layout) {
  ColorConverter cm;
  EXPECT_TRUE(cm.SetSourceBitsPerSample(layout.sourceBits));
  EXPECT_TRUE(cm.SetTargetBitsPerSample(layout.targetBits));
  cm.SetSourceColorScheme(layout.source);
  cm.SetTargetColorScheme(layout.target);
  cm.SetSourceOptions(layout.sourceOptions);
  cm.SetTargetOptions(layout.targetOptions);
  return cm;
}

// The three-byte output only fits targets of three 8-bit samples; the samples vector is taken by
// value so its buffer stays alive for the call.
std::array<std::uint8_t, 3> ConvertPixel(const Layout& layout, std::vector<std::uint8_t> samples) {
  ColorConverter cm = Manager(layout);
  std::array<std::uint8_t, 3> out{};
  EXPECT_TRUE(cm.ConvertRow(ColorSources::Interleaved(samples.data()), kAllPixels, 1, out.data()));
  return out;
}

// Writes each value high byte first, so 32768 becomes 0x80, 0x00; the tests pair these buffers
// with kColorByteSwapped.
std::vector<std::uint8_t> BigEndian16(std::initializer_list<unsigned> values) {
  std::vector<std::uint8_t> bytes;
  for (unsigned v : values) {
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  return bytes;
}

using Rgb = std::array<std::uint8_t, 3>;

TEST(ColorConversion, ConvertsOnePixelOfEachSourceScheme) {
  const Layout cmyk{ColorScheme::kCMYK, ColorScheme::kRGB};
  // These flags select L* stored 0 to 255 and a*, b* offset by 128, so 255, 128, 128 is white;
  // without them L* runs 0 to 100 with signed a*, b*.
  const Layout lab{ColorScheme::kCIELab, ColorScheme::kRGB, 8, 8, kColorLabL255 | kColorLabABOffset};
  const Layout ycbcr{ColorScheme::kYCbCr, ColorScheme::kRGB};
  const struct {
    const char* name;
    Layout layout;
    std::vector<std::uint8_t> samples;
    Rgb expected;
  } cases[] = {
      {"CMYK no ink is white", cmyk, {0, 0, 0, 0}, {255, 255, 255}},
      {"CMYK full ink is black", cmyk, {255, 255, 255, 255}, {0, 0, 0}},
      {"CMYK cyan", cmyk, {255, 0, 0, 0}, {0, 255, 255}},
      {"CMYK into BGR order", {ColorScheme::kCMYK, ColorScheme::kBGR}, {255, 0, 0, 0}, {255, 255, 0}},
      {"CMYK 16-bit cyan", {ColorScheme::kCMYK, ColorScheme::kRGB, 16, 8, kColorByteSwapped},
       BigEndian16({65535, 0, 0, 0}), {0, 255, 255}},
      {"L*a*b* white as PSD stores it", lab, {255, 128, 128}, {255, 255, 255}},
      {"L*a*b* black", lab, {0, 128, 128}, {0, 0, 0}},
      {"L*a*b* signed a*, b*, L* 0-100", {ColorScheme::kCIELab, ColorScheme::kRGB}, {100, 0, 0}, {255, 255, 255}},
      {"YCbCr mid grey", ycbcr, {128, 128, 128}, {128, 128, 128}},
      {"YCbCr saturated red", ycbcr, {76, 85, 255}, {254, 0, 0}},
      {"PhotoYCC neutral at its own offsets", {ColorScheme::kPhotoYCC, ColorScheme::kRGB}, {100, 156, 137},
       {100, 100, 100}},
      {"RGB into BGR swaps", {ColorScheme::kRGB, ColorScheme::kBGR}, {10, 20, 30}, {30, 20, 10}},
      {"BGR into BGR copies", {ColorScheme::kBGR, ColorScheme::kBGR}, {10, 20, 30}, {10, 20, 30}},
      {"16-bit big-endian samples to 8 bits", {ColorScheme::kRGB, ColorScheme::kRGB, 16, 8, kColorByteSwapped},
       BigEndian16({65535, 32768, 257}), {255, 127, 1}},
  };
  // Narrowing 16 to 8 bits is not a plain shift: 32768 must give 127 and 257 must give 1, which
  // matches value * 255 / 65535 truncated (127.5 and 1.0).
  for (const auto& c : cases) EXPECT_EQ(ConvertPixel(c.layout, c.samples), c.expected) << c.name;
}

TEST(ColorConversion, SixteenBitTargetsWidenAndCmykSixteenBitKeepsFullRange) {
  // Widening 8 to 16 bits multiplies by 257, so 255 gives 65535 and 1 gives 257.
  ColorConverter cm = Manager({ColorScheme::kRGB, ColorScheme::kRGB, 8, 16});
  const std::uint8_t rgb[] = {255, 1, 0};
  std::uint16_t out[3] = {};
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(rgb), kAllPixels, 1, reinterpret_cast<std::uint8_t*>(out)));
  EXPECT_EQ(out[0], 65535);
  EXPECT_EQ(out[1], 257);
  EXPECT_EQ(out[2], 0);

  // At 16 bits each channel is the full range minus the ink: magenta 65535 leaves green 0, yellow
  // 32768 leaves blue 65535 - 32768 = 32767.
  ColorConverter cmyk = Manager({ColorScheme::kCMYK, ColorScheme::kRGB, 16, 16, kColorByteSwapped});
  const auto ink = BigEndian16({0, 65535, 32768, 0});
  ASSERT_TRUE(cmyk.ConvertRow(ColorSources::Interleaved(ink.data()), kAllPixels, 1, reinterpret_cast<std::uint8_t*>(out)));
  EXPECT_EQ(out[0], 65535);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 32767);
}

TEST(ColorConversion, PlanarSourcesWithAlphaAndPixelMask) {
  ColorConverter cm = Manager({ColorScheme::kRGBAlpha, ColorScheme::kBGRAlpha});
  const std::uint8_t r[] = {1, 2, 3}, g[] = {4, 5, 6}, b[] = {7, 8, 9}, a[] = {10, 11, 12};
  const std::uint8_t* planes[] = {r, g, b, a};
  std::vector<std::uint8_t> out(4 * 3, 0xEE);
  // Pixels 0 and 2 only: the sources advance by the converted pixels.
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Planar(planes), 0b10100000, 3, out.data()));
  // The mask's top bit stands for pixel 0; pixel 1's target bytes keep their 0xEE, and each
  // converted pixel is written blue, green, red, alpha from the four planes.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{7, 4, 1, 10, 0xEE, 0xEE, 0xEE, 0xEE, 8, 5, 2, 11}));
}

TEST(ColorConversion, InterleavedAlphaIsDroppedOrLeftAlone) {
  ColorConverter drop = Manager({ColorScheme::kRGBAlpha, ColorScheme::kBGR});
  const std::uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<std::uint8_t> out(6);
  ASSERT_TRUE(drop.ConvertRow(ColorSources::Interleaved(rgba), kAllPixels, 2, out.data()));
  // Each source pixel takes four bytes but only three reach the target, so the alphas 4 and 8 are
  // dropped.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{3, 2, 1, 7, 6, 5}));

  ColorConverter keep = Manager({ColorScheme::kRGB, ColorScheme::kBGRAlpha});
  const std::uint8_t rgb[] = {1, 2, 3};
  std::vector<std::uint8_t> target(4, 0x55);
  ASSERT_TRUE(keep.ConvertRow(ColorSources::Interleaved(rgb), kAllPixels, 1, target.data()));
  // The fourth target byte keeps its 0x55, so a source without alpha leaves the target alpha
  // untouched.
  EXPECT_EQ(target, (std::vector<std::uint8_t>{3, 2, 1, 0x55}));
}

TEST(ColorConversion, IndexRepackingRescalesAndKeepsNeighbouringBits) {
  {
    ColorConverter cm = Manager({ColorScheme::kGrey, ColorScheme::kGrey, 1, 8});
    const std::uint8_t bits[] = {0b10100000};
    std::vector<std::uint8_t> out(4);
    ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(bits), kAllPixels, 4, out.data()));
    // Set bits widen to 255 and clear bits to 0, read from the top bit down.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{255, 0, 255, 0}));
  }
  {
    ColorConverter cm = Manager({ColorScheme::kIndexed, ColorScheme::kIndexed, 8, 4});
    const std::uint8_t values[] = {255, 0, 17};
    std::vector<std::uint8_t> out = {0x00, 0x0F};
    ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(values), kAllPixels, 3, out.data()));
    // 255, 0, 17 narrow to 15, 0, 1 (17 * 15 / 255 = 1); the third nibble lands in the high half
    // of the second byte and its low 0xF survives.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xF0, 0x1F}));
  }
  {
    // Equal depths copy whole bytes.
    ColorConverter cm = Manager({ColorScheme::kIndexed, ColorScheme::kIndexed, 4, 4});
    const std::uint8_t values[] = {0x12, 0x34};
    std::vector<std::uint8_t> out(2);
    ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(values), kAllPixels, 3, out.data()));
    // Three 4-bit pixels use a byte and a half, yet both bytes are copied, the fourth nibble
    // included.
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x12, 0x34}));
  }
}

TEST(ColorConversion, GreyCopyConvertsSixteenBitSamples) {
  ColorConverter cm = Manager({ColorScheme::kGrey, ColorScheme::kGrey, 16, 8, kColorByteSwapped});
  const auto samples = BigEndian16({65535, 32768, 257});
  std::vector<std::uint8_t> out(3);
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(samples.data()), kAllPixels, 3, out.data()));
  // Grey copies use the same 16-to-8 scaling as the colour paths.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{255, 127, 1}));
}

TEST(ColorConversion, ApplyGammaBrightensThroughTheTable) {
  ColorConverter cm = Manager({ColorScheme::kRGB, ColorScheme::kRGB, 8, 8, 0, kColorApplyGamma});
  cm.SetGamma(2.0, 1.0);
  const std::uint8_t rgb[] = {0, 64, 255};
  std::vector<std::uint8_t> out(3);
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(rgb), kAllPixels, 1, out.data()));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 128, 255}));  // sqrt(64/255) * 255 = 127.75
}

TEST(ColorConversion, SettingsOutsideTheirRangeOrWithoutConverterFail) {
  ColorConverter cm;
  // Source and target depths must lie between 1 and 16, and 0 and 17 are refused; sample counts 5
  // and 0 are refused as well.
  EXPECT_EQ(cm.SetSourceBitsPerSample(0).error(), EImageColorError::kBitsPerSample);
  EXPECT_EQ(cm.SetTargetBitsPerSample(17).error(), EImageColorError::kBitsPerSample);
  EXPECT_EQ(cm.SetSourceSamplesPerPixel(5).error(), EImageColorError::kSamplesPerPixel);
  EXPECT_EQ(cm.SetTargetSamplesPerPixel(0).error(), EImageColorError::kSamplesPerPixel);
  EXPECT_EQ(cm.SourceBitsPerSample(), 8);  // unchanged by the refused setting

  const std::uint8_t samples[8] = {};
  std::uint8_t out[8] = {};
  // Each pairing has no routine, so ConvertRow fails with kNoConverter instead of writing
  // anything.
  const Layout none[] = {
      {ColorScheme::kCMYK, ColorScheme::kCMYK},
      {ColorScheme::kGrey, ColorScheme::kGrey, 4, 16},
      {ColorScheme::kGreyAlpha, ColorScheme::kGreyAlpha, 4, 8},
      {ColorScheme::kUnused, ColorScheme::kRGB},
      {ColorScheme::kCIELab, ColorScheme::kRGBAlpha},
  };
  for (const Layout& layout : none) {
    ColorConverter m = Manager(layout);
    EXPECT_EQ(m.ConvertRow(ColorSources::Interleaved(samples), kAllPixels, 1, out).error(),
              EImageColorError::kNoConverter);
  }
  // Depths other than 8 and 16 pick a routine that writes nothing.
  ColorConverter odd = Manager({ColorScheme::kRGB, ColorScheme::kBGR, 5, 8});
  // A sentinel byte that must survive the call to show nothing was written.
  out[0] = 0x77;
  EXPECT_TRUE(odd.ConvertRow(ColorSources::Interleaved(samples), kAllPixels, 1, out));
  EXPECT_EQ(out[0], 0x77);
}

TEST(ColorConversion, ConverterFollowsChangedSettings) {
  ColorConverter cm = Manager({ColorScheme::kRGB, ColorScheme::kRGB});
  const std::uint8_t rgb[] = {1, 2, 3};
  std::uint8_t out[3] = {};
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(rgb), kAllPixels, 1, out));
  EXPECT_EQ(out[0], 1);
  // Changing a scheme after a conversion must change the next row's result, here from 1 to 3 in
  // the first byte.
  cm.SetTargetColorScheme(ColorScheme::kBGR);
  ASSERT_TRUE(cm.ConvertRow(ColorSources::Interleaved(rgb), kAllPixels, 1, out));
  EXPECT_EQ(out[0], 3);
}

TEST(ColorPalettes, GreyRampsAndTheirReverse) {
  ColorConverter cm = Manager({ColorScheme::kGrey, ColorScheme::kGrey, 2, 2});
  ASSERT_TRUE(cm.SetTargetSamplesPerPixel(1));
  // At 2 bits the ramp has four steps of 255 / 3 = 85.
  auto ramp = cm.CreateGrayPalette(false);
  ASSERT_EQ(ramp.size(), 4u);
  EXPECT_EQ(ramp[0], (RgbQuad{0, 0, 0, 0}));
  EXPECT_EQ(ramp[1], (RgbQuad{85, 85, 85, 0}));
  EXPECT_EQ(ramp[2], (RgbQuad{170, 170, 170, 0}));
  EXPECT_EQ(ramp[3], (RgbQuad{255, 255, 255, 0}));

  // Narrowing the target depth to 1 bit shrinks the table to two entries, and the reverse flag
  // puts white first.
  ASSERT_TRUE(cm.SetTargetBitsPerSample(1));
  auto reversed = cm.CreateGrayPalette(true);
  ASSERT_EQ(reversed.size(), 2u);
  EXPECT_EQ(reversed[0], (RgbQuad{255, 255, 255, 0}));
  EXPECT_EQ(reversed[1], (RgbQuad{0, 0, 0, 0}));
}

TEST(ColorPalettes, FromPlanesInterleavedSixteenBitAndResampled) {
  ColorConverter cm;
  const std::uint8_t reds[] = {10, 20}, greens[] = {30, 40}, blues[] = {50, 60};
  const std::uint8_t* planes[] = {reds, greens, blues};
  // Entries take one byte from each plane, stored blue, green, red, so entry 1 is 60, 40, 20.
  auto planar = cm.CreatePalette(ColorSources::Planar(planes), false, 2, {});
  ASSERT_EQ(planar.size(), 2u);
  EXPECT_EQ(planar[1], (RgbQuad{60, 40, 20, 0}));

  const std::uint8_t bgra[] = {1, 2, 3, 99, 4, 5, 6, 99};
  // With the flag true, bytes 4, 5, 6 keep their order in the entry, and the fourth byte 99 is not
  // copied.
  auto swapped = cm.CreatePalette(ColorSources::Interleaved(bgra), true, 2, {8, 4});
  EXPECT_EQ(swapped[1], (RgbQuad{4, 5, 6, 0}));

  cm.SetSourceOptions(kColorByteSwapped);
  const auto wide = BigEndian16({65535, 32768, 257});
  // The 16-bit entry narrows 65535, 32768, 257 to 255, 127, 1 and stores them reversed, as 1, 127,
  // 255.
  auto sixteen = cm.CreatePalette(ColorSources::Interleaved(wide.data()), false, 1, {16, 3});
  EXPECT_EQ(sixteen[0], (RgbQuad{1, 127, 255, 0}));

  // A 1-bit source shown at 2 bits spreads its two colours over four entries.
  ASSERT_TRUE(cm.SetSourceBitsPerSample(1));
  ASSERT_TRUE(cm.SetTargetBitsPerSample(2));
  const std::uint8_t two[] = {0, 0, 0, 255, 255, 255};
  auto resampled = cm.CreatePalette(ColorSources::Interleaved(two), false, 2, {});
  ASSERT_EQ(resampled.size(), 4u);
  EXPECT_EQ(resampled[0].red, 0);
  EXPECT_EQ(resampled[2].red, 0);
  EXPECT_EQ(resampled[3].red, 255);
}

TEST(ColorPalettes, PixelFormatOfLayouts) {
  const struct {
    int bits, samples, format;
  } cases[] = {{1, 1, 1}, {2, 1, 4}, {4, 1, 4}, {8, 1, 8}, {16, 1, 8}, {6, 1, 0}, {5, 3, 15},
               {8, 3, 24}, {16, 3, 24}, {8, 4, 32}, {4, 4, 0}, {8, 2, 0}};
  // Depths 2 and 4 share format 4, 16-bit samples report like 8-bit ones, five bits times three
  // gives 15, and 6 bits, four 4-bit samples or two 8-bit samples give 0.
  for (const auto& c : cases) {
    ColorConverter cm;
    ASSERT_TRUE(cm.SetTargetBitsPerSample(c.bits));
    ASSERT_TRUE(cm.SetTargetSamplesPerPixel(c.samples));
    EXPECT_EQ(cm.TargetPixelFormat(), c.format) << c.bits << "x" << c.samples;
  }
}

}  // namespace
}  // namespace orvane
