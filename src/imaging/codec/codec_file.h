#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"

namespace orvane {

// Files of 29 bytes or fewer hold no picture of any format the codec
// library reads; they are refused before any parsing.
inline constexpr std::size_t kMinimumPictureFile = 30;

// A picture file's bytes for a codec reader: refused when too short or larger
// than the limits allow for one picture.
Result<std::vector<std::uint8_t>, ImagingError> ReadCodecFile(const std::string& path, const ImageLimits& limits);

// Writes what an encoder produced, whole or not at all.
Status<ImagingError> WriteEncoded(const std::string& path,
                                  const Result<std::vector<std::uint8_t>, ImagingError>& encoded);

}  // namespace orvane
