#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/result.h"
#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Most pixel bytes one byte of a modern codec's data is allowed to claim. These
// codecs squeeze flat areas hard, but a photo of a few megapixels still takes
// kilobytes; a few bytes claiming gigapixels is a lie, refused before decoding.
inline constexpr std::uint64_t kModernCodecExpansion = 4096;

// The largest side libheif and libavif accept by default; our own limits may only narrow it.
inline constexpr std::int64_t kCodecLargestSide = 32768;

// The largest side a codec library is told to accept: the limits' and its own, whichever is smaller.
inline std::int64_t CodecSideLimit(const ImageLimits& limits) {
  return std::min({limits.maxWidth, limits.maxHeight, kCodecLargestSide});
}

// Whether `fileBytes` of compressed data can honestly hold a width x height
// picture, and the limits admit it.
bool AdmitsClaimedPicture(std::uint64_t fileBytes, std::int64_t width, std::int64_t height,
                          const ImageLimits& limits);

// Interleaved 8-bit rows, top-down, `channels` 1 (grey), 2 (grey, alpha), 3 (RGB) or 4 (RGBA),
// into a 24-bit picture; translucent pixels are composited on white, as the
// PNG reader does.
Result<PackedDib, ImagingError> PackRgbRows(const std::uint8_t* pixels, std::size_t rowBytes, std::int32_t width,
                                            std::int32_t height, int channels, const ImageLimits& limits);

}  // namespace orvane
