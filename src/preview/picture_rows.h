#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Read access to the rows of a 24-bit picture, top row first, whichever way
// its rows are stored.
struct Bgr24Rows {
  const std::uint8_t* top = nullptr;
  std::ptrdiff_t step = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool empty() const { return top == nullptr; }
  const std::uint8_t* row(std::int32_t y) const { return top + y * step; }
};

// Empty unless the picture has 24 bits per pixel.
Bgr24Rows RowsOf(const PackedDib& dib);
Bgr24Rows RowsOf(const Bitmap& bitmap);

}  // namespace orvane
