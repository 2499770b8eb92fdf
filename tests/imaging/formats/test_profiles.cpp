/*
 * Builds lcms2 profiles for the colour tests and serialises them as a picture would embed them.
 * The RGB profiles go through `NewRgbProfile`, which shares a D65 white point and one tone curve
 * across all three channels. They differ only in their primaries and curve. `NewTableBasedProfile`
 * makes a profile whose conversion is a colour lookup table. `ProfileBytes` saves any of these to
 * memory and closes it, so each maker's result is meant to be passed to it once.
 */
#include "imaging/formats/test_profiles.h"

#include <cmath>

namespace orvane::test {
namespace {

constexpr cmsCIExyY kD65 = {0.3127, 0.3290, 1.0};

cmsHPROFILE NewRgbProfile(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve, const char* name) {
  // The same curve serves red, green and blue.
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&kD65, &primaries, curves);
  // Takes ownership of `curve`: it is freed here once the profile has been made.
  cmsFreeToneCurve(curve);
  cmsMLU* description = cmsMLUalloc(nullptr, 1);
  // A description tag names the profile.
  cmsMLUsetASCII(description, "en", "US", name);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
  cmsMLUfree(description);
  return profile;
}

constexpr cmsCIExyYTRIPLE kP3 = {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};

}  // namespace

cmsHPROFILE NewAdobeRgbProfile() {
  const cmsCIExyYTRIPLE adobe = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  // A plain gamma of 563/256, about 2.199.
  return NewRgbProfile(adobe, cmsBuildGamma(nullptr, 563.0 / 256.0), "Adobe RGB (1998) compatible");
}

cmsHPROFILE NewDisplayP3Profile() {
  // Parameters for lcms2's parametric type 4: a power segment of exponent 2.4 above 0.04045 and a
  // linear segment of slope 1/12.92 below it, as in sRGB.
  const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return NewRgbProfile(kP3, cmsBuildParametricToneCurve(nullptr, 4, srgbCurve), "Display P3");
}

cmsHPROFILE NewSampledCurveProfile() {
  std::vector<cmsUInt16Number> samples(1024);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<cmsUInt16Number>(std::lround(65535.0 * std::pow(double(i) / 1023.0, 1.8)));
  return NewRgbProfile(kP3, cmsBuildTabulatedToneCurve16(nullptr, static_cast<cmsUInt32Number>(samples.size()),
                                                         samples.data()),
                       "Wide gamut, gamma 1.8 sampled");
}

cmsHPROFILE NewTableBasedProfile() {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  // A version 4 display profile from RGB to Lab.
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  cmsSetColorSpace(profile, cmsSigRgbData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
  // A colour table with 2 grid points per input, 3 inputs and 3 outputs, given no values.
  cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nullptr));
  cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
  cmsPipelineFree(pipeline);
  return profile;
}

std::vector<std::uint8_t> ProfileBytes(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  // The first call, with no buffer, only reports the size; the second writes the bytes into a
  // buffer of that size.
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  // Closing here means callers must not use the handle after passing it.
  cmsCloseProfile(profile);
  return bytes;
}

}  // namespace orvane::test
