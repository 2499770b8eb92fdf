#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/huge_pages.h"
#include "imaging/image_limits.h"
#include "imaging/packed_dib.h"

namespace orvane {

// The in-memory picture type of the program: what the own decoders derive
// from and what the GUI side converts to and from its own images. Rows are
// top-down, each padded to 4 bytes; indexed formats carry a palette.
class Bitmap {
 public:
  Bitmap() = default;

  // Makes a zero-filled picture; false (and empty) when the size or depth is
  // refused by the limits or unsupported. Depths: 1, 4, 8 (indexed), 15, 16,
  // 24 (blue, green, red) and 32 (blue, green, red, alpha).
  bool allocate(std::int32_t width, std::int32_t height, int bitsPerPixel,
                const ImageLimits& limits = DefaultImageLimits());
  void clear();

  bool empty() const { return pixels_.empty(); }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  int bitsPerPixel() const { return bits_; }
  std::size_t stride() const { return stride_; }

  std::uint8_t* row(std::int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* row(std::int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }

  std::vector<RgbQuad>& palette() { return palette_; }
  const std::vector<RgbQuad>& palette() const { return palette_; }

 private:
  std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>> pixels_;
  std::vector<RgbQuad> palette_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int bits_ = 0;
  std::size_t stride_ = 0;
};

}  // namespace orvane
