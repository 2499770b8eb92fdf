#pragma once

#include <lcms2.h>

#include <cstdint>
#include <vector>

namespace orvane::test {

// Colour profiles made with lcms2 for the tests, and their bytes as a
// picture would embed them.
cmsHPROFILE NewAdobeRgbProfile();
cmsHPROFILE NewDisplayP3Profile();
// Display P3 primaries over a sampled (table) tone curve, as older v2 profiles store them.
cmsHPROFILE NewSampledCurveProfile();
// An RGB profile whose conversion is a colour table, not matrix and curves.
cmsHPROFILE NewTableBasedProfile();
std::vector<std::uint8_t> ProfileBytes(cmsHPROFILE profile);  // closes it

}  // namespace orvane::test
