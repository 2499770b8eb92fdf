#pragma once

#include <QImage>

#include <cstdint>
#include <span>

namespace orvane {

// The picture of a thumbnail buffer entry: JPEG bytes (first byte 255) or
// BMP bytes ("B"); a null image for anything that does not decode.
QImage DecodeThumbnailBytes(std::span<const std::uint8_t> bytes);

}  // namespace orvane
