/*
 * Sets up the pixel and palette storage of a Bitmap and resets it. allocate() checks depth, the
 * limits and the overall byte count before it touches any storage.
 */
#include "imaging/bitmap.h"

#include "common/checked_math.h"

namespace orvane {

bool Bitmap::allocate(std::int32_t width, std::int32_t height, int bitsPerPixel,
                      const ImageLimits& limits) {
  // Clearing first means every refusal below leaves the bitmap empty.
  clear();
  switch (bitsPerPixel) {
    case 1: case 4: case 8: case 15: case 16: case 24: case 32: break;
    default: return false;
  }
  if (!limits.admits(width, height)) return false;
  // 15-bit pixels take 16 bits of storage each.
  const int storedBits = bitsPerPixel == 15 ? 16 : bitsPerPixel;
  const auto stride = PaddedRowBytes(static_cast<std::size_t>(width), static_cast<std::size_t>(storedBits));
  // An empty row size or product means the size cannot be computed, and it counts as refused.
  const auto size = stride ? CheckedMul(*stride, static_cast<std::size_t>(height)) : std::nullopt;
  if (!size || static_cast<std::int64_t>(*size) > limits.maxAllocation) return false;
  pixels_.assign(*size, 0);
  // The palette length comes from the depth through DibColourCount; entries start zeroed.
  palette_.assign(DibColourCount(bitsPerPixel), RgbQuad{});
  width_ = width;
  height_ = height;
  bits_ = bitsPerPixel;
  stride_ = *stride;
  return true;
}

void Bitmap::clear() {
  pixels_.clear();
  palette_.clear();
  width_ = height_ = 0;
  bits_ = 0;
  stride_ = 0;
}

}  // namespace orvane
