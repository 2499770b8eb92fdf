#pragma once

#include <cstdint>
#include <span>

namespace orvane {

// The orientation (1-8) stored in an EXIF block (the body of a JPEG APP1
// marker, starting "Exif\0\0"); 1 when there is none or it is out of range.
int ExifOrientation(std::span<const std::uint8_t> app1);

}  // namespace orvane
