#pragma once

#include <cstdint>
#include <vector>

#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/test_pictures.h"

namespace orvane::testing {

// The bytes of a JPEG file of a smooth w × h picture.
inline std::vector<std::uint8_t> JpegBytes(std::int32_t width, std::int32_t height) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 + 4096);
  const std::size_t n = EncodeJpegBuffer(test::GradientPicture(width, height), buffer);
  buffer.resize(n);
  return buffer;
}

}  // namespace orvane::testing
