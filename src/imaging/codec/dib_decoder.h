#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Compression codes of the bitmap information header.
inline constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

// What a bitmap information header (12 bytes, or 16 to 124)
// says about the pixels that follow it.
struct DibLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // always positive; see topDown
  bool topDown = false;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits
  std::vector<RgbQuad> palette;
  std::size_t headerSize = 0;
  std::size_t pixelOffset = 0;  // where the pixels start within the bytes given
};

// Parses the header at `offset` of `bytes`, its masks and colour table; the
// pixels are taken to follow the colour table. `pixelsAt`, when known (not
// 0), is where the file says the pixels start: a colour table ends there.
Result<DibLayout, ImagingError> ParseDibHeader(std::span<const std::uint8_t> bytes, std::size_t offset,
                                               const ImageLimits& limits, std::size_t pixelsAt = 0);

// Bytes of one stored row (padded to 4 bytes).
std::size_t DibStoredStride(const DibLayout& layout);

// Decodes the pixels into a 24-bit picture of 1/`reduction` the size
// (nearest pixel). Rows missing from a short file stay black, as do pixels
// that run-length escapes skip; a file holding only a small share of its
// rows is refused before anything is allocated.
Result<PackedDib, ImagingError> DecodeDibPixels(std::span<const std::uint8_t> bytes, const DibLayout& layout,
                                                int reduction, const ImageLimits& limits);

}  // namespace orvane
