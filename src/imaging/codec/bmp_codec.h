#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// BMP files: 1, 4, 8 (plain, RLE4, RLE8), 16 and 32 bits (plain or masked)
// and 24 bits, bottom-up or top-down, read into 24-bit pictures, shrunk by
// `reduction` (nearest pixel) while reading.
Result<PackedDib, ImagingError> readbmpfile(const std::string& path, int reduction = 1,
                                            const ImageLimits& limits = DefaultImageLimits());
Result<PackedDib, ImagingError> rdbmpstreamdib(std::span<const std::uint8_t> bytes, int reduction = 1,
                                               const ImageLimits& limits = DefaultImageLimits());

// A BMP file of the picture at `bits` (its own depth, or 24 for any smaller one).
Status<ImagingError> wrbmpfiledib(const std::string& path, int bits, const PackedDib& dib);
Result<std::vector<std::uint8_t>, ImagingError> wrbmpstreamdib(const PackedDib& dib, int bits);

}  // namespace orvane
