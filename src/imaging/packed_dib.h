#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "imaging/image_limits.h"

namespace orvane {

// One colour-table entry as a bitmap stores it.
struct RgbQuad {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;
  friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

inline constexpr std::size_t kDibHeaderSize = 40;
inline constexpr std::int32_t kDibPixelsPerMetre = 2953;  // 75 dots per inch

// A picture as one zero-initialised block: the 40-byte bitmap information
// header, the colour table (256 entries at 8 bits, 16 at 4, none otherwise)
// and bottom-up rows padded to 4 bytes, 24-bit pixels blue, green, red.
// The block is exactly what a BMP file holds after its 14-byte file header,
// so it can be written out or handed to other code as is.
class PackedDib {
 public:
  PackedDib() = default;

  // Takes over a block laid out as above; empty when its header does not
  // describe a block of `size` bytes.
  static PackedDib Adopt(std::unique_ptr<std::uint8_t[], void (*)(void*)> block, std::size_t size);
  // Gives the block up, with the call that frees it, the way back into a
  // picture being Adopt (across a loaded module); the picture is empty afterwards.
  std::unique_ptr<std::uint8_t[], void (*)(void*)> Release();

  bool empty() const { return !block_; }
  explicit operator bool() const { return !empty(); }

  std::int32_t width() const;
  std::int32_t height() const;
  int bitsPerPixel() const;
  std::size_t stride() const;
  std::size_t colourCount() const;

  std::span<RgbQuad> colourTable();
  std::span<const RgbQuad> colourTable() const;

  // Pixel rows; row 0 of `bits()` is the bottom row of the picture.
  std::uint8_t* bits();
  const std::uint8_t* bits() const;
  // Row `y` counted from the top of the picture.
  std::uint8_t* row(std::int32_t y);
  const std::uint8_t* row(std::int32_t y) const;

  // The whole block (header, colour table, rows).
  std::span<std::uint8_t> block() { return {block_.get(), size_}; }
  std::span<const std::uint8_t> block() const { return {block_.get(), size_}; }

 private:
  friend PackedDib NewDib(std::span<const RgbQuad> palette, std::int32_t width,
                          std::int32_t height, int bitsPerPixel, const ImageLimits& limits);

  std::unique_ptr<std::uint8_t[], void (*)(void*)> block_{nullptr, std::free};
  std::size_t size_ = 0;
};

// Colour-table entries for a bit depth: 256 at 8 bits, 16 at 4, 2 at 1, else 0.
std::size_t DibColourCount(int bitsPerPixel);

// A new zero-filled picture of 24, 8, 4 or 1 bits per pixel; the colour table
// is copied from `palette` as far as it goes. Empty for other depths, sizes
// that are not positive, or blocks the limits refuse: readers of outside
// pictures pass their caller's limits.
PackedDib NewDib(std::span<const RgbQuad> palette, std::int32_t width, std::int32_t height,
                 int bitsPerPixel, const ImageLimits& limits = DefaultImageLimits());

// Releases the picture's block; the picture is empty afterwards.
void FreeDib(PackedDib& dib);

}  // namespace orvane
