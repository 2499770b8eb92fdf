#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/packed_dib.h"

namespace orvane::test {

// A 24-bit picture whose colour changes smoothly with position, like a photo
// without detail: lossy round trips stay close to it.
inline PackedDib GradientPicture(std::int32_t width, std::int32_t height) {
  PackedDib dib = NewDib({}, width, height, 24);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = dib.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, height - 1));
      p[2] = static_cast<std::uint8_t>(128);
    }
  }
  return dib;
}

// A picture of solid blocks, one colour per block: a block's centre tells
// where that block ended up after turning or flipping.
inline PackedDib BlockPicture(int columns, int rows, int blockSize) {
  PackedDib dib = NewDib({}, columns * blockSize, rows * blockSize, 24);
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    for (std::int32_t x = 0; x < dib.width(); ++x) {
      const int block = (y / blockSize) * columns + x / blockSize;
      std::uint8_t* p = dib.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(block & 1 ? 255 : 0);
      p[1] = static_cast<std::uint8_t>(block & 2 ? 255 : 0);
      p[2] = static_cast<std::uint8_t>(block & 4 ? 255 : 0);
    }
  }
  return dib;
}

struct Bgr {
  int blue, green, red;
};

inline Bgr PixelAt(const PackedDib& dib, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = dib.row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

inline bool Near(Bgr a, Bgr b, int tolerance) {
  return std::abs(a.blue - b.blue) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.red - b.red) <= tolerance;
}

// Largest channel difference between two 24-bit pictures of one size.
inline int MaxDifference(const PackedDib& a, const PackedDib& b) {
  int worst = 0;
  for (std::int32_t y = 0; y < a.height(); ++y) {
    for (std::int32_t x = 0; x < 3 * a.width(); ++x) {
      worst = std::max(worst, std::abs(a.row(y)[x] - b.row(y)[x]));
    }
  }
  return worst;
}

// Little-endian field writers for fixtures built in the tests.
inline void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace orvane::test
