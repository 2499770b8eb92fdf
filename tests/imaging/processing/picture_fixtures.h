#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/bitmap_conversion.h"
#include "imaging/pixel_rows.h"

namespace orvane::testing {

using Bgr = std::array<int, 3>;

// A 24-bit picture whose pixel (x, y), counted from the top, is colour(x, y).
template <typename F>
PackedDib MakePicture24(std::int32_t width, std::int32_t height, F colour) {
  PackedDib dib = NewDib({}, width, height, 24);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      const Bgr c = colour(x, y);
      for (int k = 0; k < 3; ++k) dib.row(y)[3 * x + k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
    }
  return dib;
}

inline PackedDib MakeFlat(std::int32_t width, std::int32_t height, Bgr colour) {
  return MakePicture24(width, height, [&](std::int32_t, std::int32_t) { return colour; });
}

inline PackedDib MakeCheckerboard(std::int32_t width, std::int32_t height) {
  return MakePicture24(width, height, [](std::int32_t x, std::int32_t y) {
    const int v = (x + y) % 2 ? 255 : 0;
    return Bgr{v, v, v};
  });
}

// An indexed picture: pixel (x, y) takes palette entry index(x, y).
template <typename F>
PackedDib MakeIndexed(std::int32_t width, std::int32_t height, int bits, std::span<const RgbQuad> palette, F index) {
  PackedDib dib = NewDib(palette, width, height, bits);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) SetPixelIndex(dib.row(y), x, bits, index(x, y));
  return dib;
}

// The colour of pixel (x, y) at any depth a packed picture holds.
inline Bgr ColourAt(const PackedDib& dib, std::int32_t x, std::int32_t y) {
  const int bits = dib.bitsPerPixel();
  const std::uint8_t* row = dib.row(y);
  if (bits <= 8) {
    const RgbQuad c = dib.colourTable()[PixelIndex(row, x, bits)];
    return {c.blue, c.green, c.red};
  }
  const int bytes = bits / 8;
  return {row[bytes * x], row[bytes * x + 1], row[bytes * x + 2]};
}

// Largest channel difference between two pictures of the same size, compared by colour.
inline int LargestDifference(const PackedDib& a, const PackedDib& b) {
  int largest = 0;
  for (std::int32_t y = 0; y < a.height(); ++y)
    for (std::int32_t x = 0; x < a.width(); ++x) {
      const Bgr p = ColourAt(a, x, y), q = ColourAt(b, x, y);
      for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(p[c] - q[c]));
    }
  return largest;
}

inline Bitmap ToBitmap(const PackedDib& dib) { return DibToBitmap(dib).value(); }
inline PackedDib ToDib(const Bitmap& bitmap) { return IDDBtoDIB(bitmap).value(); }

}  // namespace orvane::testing
