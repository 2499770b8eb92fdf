/*
 * Converts a decoded 24-bit picture to sRGB when its profile gives a matrix-and-curves conversion,
 * leaving pixels untouched otherwise.
 */
#include "imaging/formats/icc_to_srgb.h"

#include "imaging/formats/matrix_shaper_to_srgb.h"
#include "imaging/formats/parallel_srgb_conversion.h"

namespace orvane {

void ConvertProfileToSrgb(PackedDib& dib, std::span<const std::uint8_t> profile) {
  // Other depths are left alone.
  if (dib.empty() || dib.bitsPerPixel() != 24) return;
  if (const auto conversion = MatrixShaperToSrgb::FromProfile(profile)) ConvertPictureToSrgb(dib, *conversion);
}

}  // namespace orvane
