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

// Codec library JPEG entries. `bits` 8 writes a one-component grey JPEG,
// anything else colour.
Result<PackedDib, ImagingError> rdjpgstreamdib(std::span<const std::uint8_t> bytes,
                                               const ImageLimits& limits = DefaultImageLimits());
Result<std::vector<std::uint8_t>, ImagingError> wrjpgstreamdib(const PackedDib& dib, int quality, int bits = 24);
Status<ImagingError> wrjpgfiledib(const std::string& path, int quality, const PackedDib& dib, int bits);

}  // namespace orvane
