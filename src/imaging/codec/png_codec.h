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

// PNG of every colour type and depth, interlaced or not, into a 24-bit
// picture. Transparent and translucent pixels are composited on white, the
// way the picture would show on a page.
Result<PackedDib, ImagingError> rdpngstreamdib(std::span<const std::uint8_t> bytes,
                                               const ImageLimits& limits = DefaultImageLimits());

// A PNG of the picture at `bits`: 1, 4 and 8 bits as a palette picture, 24
// bits as RGB; a smaller picture is widened when 24 bits are asked.
Result<std::vector<std::uint8_t>, ImagingError> wrpngstreamdib(const PackedDib& dib, int bits);

// The same pictures read from and written to files.
Result<PackedDib, ImagingError> rdpngfiledib(const std::string& path, const ImageLimits& limits = DefaultImageLimits());
Status<ImagingError> wrpngfiledib(const std::string& path, int bits, const PackedDib& dib);

}  // namespace orvane
