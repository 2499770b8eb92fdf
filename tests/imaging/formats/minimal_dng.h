#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imaging/packed_dib.h"

namespace orvane::test {

// Writes a DNG the way cameras and converters lay one out, with libtiff: the
// first directory holds an 8-bit RGB preview (`preview`, may be empty for
// none) and the EXIF orientation, a sub-directory the 16-bit RGGB sensor data
// of `sensorWidth` x `sensorHeight`, a soft gradient.
bool WriteMinimalDng(const std::string& path, const PackedDib& preview, int orientation, int sensorWidth,
                     int sensorHeight);

// The same with the preview a JPEG of `width` x `height` in one strip, as
// most cameras and converters store it.
bool WriteDngWithJpegPreview(const std::string& path, std::span<const std::uint8_t> jpeg, int width, int height,
                             int orientation, int sensorWidth, int sensorHeight);

}  // namespace orvane::test
