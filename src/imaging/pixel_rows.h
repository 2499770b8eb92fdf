#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/packed_dib.h"

namespace orvane {

// How the pixels of one row are laid out.
enum class RowFormat { kIndexed1, kIndexed4, kIndexed8, kRgb555, kRgb565, kBgr24, kBgrx32 };

// Packed pictures store 16 bits as 5-5-5, as bitmap files do.
std::optional<RowFormat> DibRowFormat(int bitsPerPixel);
// The in-memory bitmap tells 15 (5-5-5) and 16 (5-6-5) bits apart.
std::optional<RowFormat> BitmapRowFormat(int bitsPerPixel);

// Expands one row to blue, green, red bytes; indices past the palette read black.
void RowToBgr24(RowFormat format, const std::uint8_t* source, std::int32_t width, std::span<const RgbQuad> palette,
                std::uint8_t* destination);

// The same for a row of a packed picture of `bits` per pixel (1, 4, 8, 16 as
// 5-5-5, 24 or 32); other depths leave `out` alone.
void ExpandRowToBgr(const std::uint8_t* in, int bits, std::span<const RgbQuad> palette, std::int32_t width,
                    std::uint8_t* out);

// Blue, green, red to grey with the usual luma weights; `out` may be `in`.
void BgrRowToGrey(const std::uint8_t* in, std::int32_t width, std::uint8_t* out);

// Palette index of pixel `x` in a row of 1, 4 or 8 bits (the leftmost pixel
// in the high bits of a byte).
inline unsigned PixelIndex(const std::uint8_t* row, std::int32_t x, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15u;
    default: return row[x];
  }
}

inline void SetPixelIndex(std::uint8_t* row, std::int32_t x, int bitsPerPixel, unsigned index) {
  switch (bitsPerPixel) {
    case 1: {
      const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((index & 1u) ? row[x >> 3] | mask : row[x >> 3] & ~mask);
      break;
    }
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(15u << shift)) | ((index & 15u) << shift));
      break;
    }
    default: row[x] = static_cast<std::uint8_t>(index);
  }
}

// A 24-bit copy of a picture of any depth a packed picture holds (1, 4, 8,
// 16, 24, 32); empty for other depths or when memory runs out.
PackedDib CopyAs24(const PackedDib& dib);

// The picture a writer stores for a requested depth: `dib` itself at its own
// depth, a 24-bit copy (kept in `holder`) when 24 bits are asked of a smaller
// one; null for any other depth, which the caller must reduce first.
const PackedDib* DibForDepth(const PackedDib& dib, int bits, PackedDib& holder);

}  // namespace orvane
