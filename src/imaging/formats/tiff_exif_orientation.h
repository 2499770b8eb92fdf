#pragma once

#include <cstdint>
#include <span>

namespace orvane {

// The orientation (1-8) in an EXIF block as WebP, HEIF and JPEG XL keep it:
// the TIFF structure itself, possibly after an "Exif\0\0" header or some
// leading bytes (HEIF's offset word). 1 when there is none.
int TiffExifOrientation(std::span<const std::uint8_t> block);

}  // namespace orvane
