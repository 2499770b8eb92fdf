/*
 * Checks `MatrixShaperToSrgb` against lcms2 and checks which profiles it refuses. The first test
 * takes three synthetic matrix-and-curve profiles and requires each converted byte to land within
 * one level of lcms2's own floating-point transform. The grid of colours from `ColourGrid` goes
 * through both the converter under test and `ReferenceConversion`, and the worst channel
 * difference decides the outcome. A second test requires `FromProfile` to give nothing for empty,
 * truncated, sRGB, grey, table-based and absurd profiles.
 */
#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/formats/matrix_shaper_to_srgb.h"
#include "imaging/formats/test_profiles.h"

namespace orvane {
namespace {

// lcms2 itself, in floating point and unoptimised, is the reference: the
// tables must land within one level of it everywhere.
std::vector<std::uint8_t> ReferenceConversion(const std::vector<std::uint8_t>& profile,
                                              const std::vector<std::uint8_t>& bgr) {
  cmsHPROFILE source = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  // The double BGR layout matches the byte order of the pixels, so the reference and the tables
  // see the same channels.
  cmsHTRANSFORM transform =
      cmsCreateTransform(source, TYPE_BGR_DBL, srgb, TYPE_BGR_DBL, INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE);
  std::vector<double> in(bgr.begin(), bgr.end()), out(bgr.size());
  // The double formats expect 0 to 1, so each level is scaled down before the transform and back
  // up after it.
  for (double& v : in) v /= 255.0;
  cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(bgr.size() / 3));
  cmsDeleteTransform(transform);
  cmsCloseProfile(srgb);
  cmsCloseProfile(source);
  std::vector<std::uint8_t> converted(bgr.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    converted[i] = static_cast<std::uint8_t>(std::lround(255.0 * std::clamp(out[i], 0.0, 1.0)));
  return converted;
}

// Every 15th level of each channel, and every grey.
std::vector<std::uint8_t> ColourGrid() {
  std::vector<std::uint8_t> bgr;
  // Levels 0, 15, ..., 255 give 18 values per channel, so 18 x 18 x 18 = 5832 colours, followed by
  // the 256 greys: 6088 pixels in all.
  for (int b = 0; b < 256; b += 15)
    for (int g = 0; g < 256; g += 15)
      for (int r = 0; r < 256; r += 15) bgr.insert(bgr.end(), {std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)});
  for (int v = 0; v < 256; ++v) bgr.insert(bgr.end(), 3, std::uint8_t(v));
  return bgr;
}

struct ProfileCase {
  const char* name;
  cmsHPROFILE (*make)();
};

class MatrixShaperToSrgbTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(MatrixShaperToSrgbTest, MatchesLittleCmsWithinOneLevel) {
  const std::vector<std::uint8_t> profile = test::ProfileBytes(GetParam().make());
  const auto conversion = MatrixShaperToSrgb::FromProfile(profile);
  ASSERT_TRUE(conversion);
  const std::vector<std::uint8_t> grid = ColourGrid();
  const std::vector<std::uint8_t> expected = ReferenceConversion(profile, grid);
  std::vector<std::uint8_t> seen = grid;
  // One row per colour, a step apart, as a picture's rows are.
  conversion->ConvertRows(seen.data(), 3, 1, static_cast<std::int32_t>(seen.size() / 3));
  int worst = 0;
  // The bytes are promoted to int before subtracting, so the difference can be negative and
  // `std::abs` gives its size; the worst over every channel of every pixel is kept.
  for (std::size_t i = 0; i < seen.size(); ++i) worst = std::max(worst, std::abs(seen[i] - expected[i]));
  EXPECT_LE(worst, 1);
}

// The third argument names each instance after its profile, so a failure reads as, for example,
// `Profiles/MatrixShaperToSrgbTest.MatchesLittleCmsWithinOneLevel/DisplayP3`.
INSTANTIATE_TEST_SUITE_P(Profiles, MatrixShaperToSrgbTest,
                         ::testing::Values(ProfileCase{"AdobeRgb", test::NewAdobeRgbProfile},
                                           ProfileCase{"DisplayP3", test::NewDisplayP3Profile},
                                           ProfileCase{"SampledCurve", test::NewSampledCurveProfile}),
                         [](const auto& profileCase) { return std::string(profileCase.param.name); });

TEST(MatrixShaperToSrgbRefusal, ProfilesThatNeedNoOrAnotherConversionGiveNone) {
  const std::vector<std::uint8_t> adobe = test::ProfileBytes(test::NewAdobeRgbProfile());
  // The first 300 bytes of an otherwise valid Adobe RGB profile.
  const std::vector<std::uint8_t> truncated(adobe.begin(), adobe.begin() + 300);
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  const std::vector<std::uint8_t> grey = test::ProfileBytes(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
  cmsFreeToneCurve(gamma);
  cmsHPROFILE wild = test::NewAdobeRgbProfile();
  const cmsCIEXYZ farBeyondWhite{1e6, 1e6, 1e6};
  // Only the red colourant is changed, to an XYZ a million times beyond white; the rest of the
  // profile stays as made.
  cmsWriteTag(wild, cmsSigRedColorantTag, &farBeyondWhite);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"sRGB", test::ProfileBytes(cmsCreate_sRGBProfile())},
      {"truncated", truncated},
      {"grey", grey},
      {"colour table", test::ProfileBytes(test::NewTableBasedProfile())},
      {"red far beyond white", test::ProfileBytes(wild)},
  };
  // `FromProfile` gives something testable as a boolean, and each case must give it empty; the
  // case name is printed on failure.
  for (const auto& c : cases) EXPECT_FALSE(MatrixShaperToSrgb::FromProfile(c.bytes)) << c.what;
}

}  // namespace
}  // namespace orvane
