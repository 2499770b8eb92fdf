#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Photo CD image packs: the three uncompressed resolutions (index 0: 192 x
// 128, 1: 384 x 256, 2: the 768 x 512 base), stored as PhotoYCC.
inline constexpr int kPcdBaseResolution = 2;

struct PcdInfo {
  std::int32_t width = 0;   // as shown, after the stored turn
  std::int32_t height = 0;
  int orientation = 1;      // as an EXIF orientation value
};

// Checks the image pack signature in the file's first bytes (at least
// kPcdHeadBytes of them) and that a file of `fileSize` holds the base picture.
inline constexpr std::size_t kPcdHeadBytes = 0xE03;
Result<PcdInfo, ImagingError> ParsePcdHeader(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// One resolution, PhotoYCC converted to blue, green, red, turned upright.
Result<PackedDib, ImagingError> rdpcdstreamdib(std::span<const std::uint8_t> bytes,
                                               int resolution = kPcdBaseResolution);

// The same, read from a file (24 bits).
Result<PackedDib, ImagingError> readpcdfiledib(const std::string& path, int resolution = kPcdBaseResolution,
                                               const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
