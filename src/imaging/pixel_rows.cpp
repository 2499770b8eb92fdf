/*
 * Converts rows of packed pictures and bitmaps between pixel layouts. The two RowFormat lookups
 * map a depth to a layout, and RowToBgr24 expands any layout to blue, green, red bytes. CopyAs24
 * applies RowToBgr24 row by row to build a 24-bit copy, and DibForDepth uses that copy when a
 * writer asks 24 bits of a smaller picture.
 */
#include "imaging/pixel_rows.h"

#include <cstring>

namespace orvane {
namespace {

// 5-bit channel to 8 bits so that 31 becomes 255.
std::uint8_t Expand5(unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }
// Copies the top bits of the 6-bit channel into the low ones, so 63 becomes 255 and 32 becomes
// 130.
std::uint8_t Expand6(unsigned v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

// Depths outside the six listed return nullopt; callers use this to refuse a picture before
// converting it.
std::optional<RowFormat> DibRowFormat(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return RowFormat::kIndexed1;
    case 4: return RowFormat::kIndexed4;
    case 8: return RowFormat::kIndexed8;
    case 16: return RowFormat::kRgb555;
    case 24: return RowFormat::kBgr24;
    case 32: return RowFormat::kBgrx32;
    default: return std::nullopt;
  }
}

std::optional<RowFormat> BitmapRowFormat(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15: return RowFormat::kRgb555;
    case 16: return RowFormat::kRgb565;
    default: return DibRowFormat(bitsPerPixel);
  }
}

void RowToBgr24(RowFormat format, const std::uint8_t* source, std::int32_t width, std::span<const RgbQuad> palette,
                std::uint8_t* destination) {
  std::uint8_t* out = destination;
  switch (format) {
    case RowFormat::kIndexed1:
    case RowFormat::kIndexed4:
    case RowFormat::kIndexed8: {
      // Indexed pixels are read through PixelIndex, which needs the depth rather than the layout.
      const int bits = format == RowFormat::kIndexed1 ? 1 : format == RowFormat::kIndexed4 ? 4 : 8;
      for (std::int32_t x = 0; x < width; ++x, out += 3) {
        const unsigned index = PixelIndex(source, x, bits);
        // An index past the palette reads black; for example, index 200 in a 16-entry table.
        const RgbQuad colour = index < palette.size() ? palette[index] : RgbQuad{};
        out[0] = colour.blue;
        out[1] = colour.green;
        out[2] = colour.red;
      }
      break;
    }
    case RowFormat::kRgb555:
    case RowFormat::kRgb565:
      for (std::int32_t x = 0; x < width; ++x, out += 3) {
        // Each pixel is a little-endian 16-bit word with blue in its lowest 5 bits, in both
        // layouts.
        const unsigned v = source[2 * x] | unsigned{source[2 * x + 1]} << 8;
        out[0] = Expand5(v & 31u);
        if (format == RowFormat::kRgb555) {
          out[1] = Expand5((v >> 5) & 31u);
          out[2] = Expand5((v >> 10) & 31u);
        } else {
          out[1] = Expand6((v >> 5) & 63u);
          out[2] = Expand5((v >> 11) & 31u);
        }
      }
      break;
    // memmove keeps the copy defined even when source and destination overlap.
    case RowFormat::kBgr24: std::memmove(out, source, static_cast<std::size_t>(width) * 3); break;
    case RowFormat::kBgrx32:
      for (std::int32_t x = 0; x < width; ++x, out += 3) {
        // The fourth byte of each pixel is dropped.
        out[0] = source[4 * x];
        out[1] = source[4 * x + 1];
        out[2] = source[4 * x + 2];
      }
      break;
  }
}

void ExpandRowToBgr(const std::uint8_t* in, int bits, std::span<const RgbQuad> palette, std::int32_t width,
                    std::uint8_t* out) {
  // For other depths nothing is written, so `out` keeps what it held.
  if (const auto format = DibRowFormat(bits)) RowToBgr24(*format, in, width, palette, out);
}

void BgrRowToGrey(const std::uint8_t* in, std::int32_t width, std::uint8_t* out) {
  for (std::int32_t x = 0; x < width; ++x, in += 3) {
    // The weights add up to 16384, so the shift divides by it and the added 8192 rounds: white
    // stays 255. Writing out[x] after reading bytes 3x to 3x+2 never overwrites a byte that is
    // still to be read, which is why `out` may be `in`.
    out[x] = static_cast<std::uint8_t>((in[0] * 1868u + in[1] * 9617u + in[2] * 4899u + 8192u) >> 14);
  }
}

PackedDib CopyAs24(const PackedDib& dib) {
  const auto format = DibRowFormat(dib.bitsPerPixel());
  if (dib.empty() || !format) return {};
  // The copy has no palette and goes through NewDib's default limits, so an empty result means
  // NewDib refused the block.
  PackedDib out = NewDib({}, dib.width(), dib.height(), 24);
  if (out.empty()) return out;
  // row(y) counts from the top in both pictures, so the copy keeps the same orientation.
  for (std::int32_t y = 0; y < dib.height(); ++y)
    RowToBgr24(*format, dib.row(y), dib.width(), dib.colourTable(), out.row(y));
  return out;
}

const PackedDib* DibForDepth(const PackedDib& dib, int bits, PackedDib& holder) {
  if (dib.empty()) return nullptr;
  // Same depth returns the picture itself, not a copy.
  if (bits == dib.bitsPerPixel()) return &dib;
  if (bits != 24 || dib.bitsPerPixel() > 24) return nullptr;
  holder = CopyAs24(dib);
  // The pointer is into `holder` here, so it stays valid only while `holder` is alive and
  // unchanged.
  return holder.empty() ? nullptr : &holder;
}

}  // namespace orvane
