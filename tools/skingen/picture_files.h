#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace skingen {

// A picture as the bytes of a 24-bit BMP file, or of a JPEG file.
std::vector<std::uint8_t> BmpFile(const QImage& picture);
std::vector<std::uint8_t> JpegFile(const QImage& picture, int quality);

}  // namespace skingen
