/*
 * Converts a decoded bitmap, row by row, into a new 24-bit packed bitmap of the same size. 24-bit
 * rows are copied, 32-bit pixels lose their fourth byte, and 1-, 4- and 8-bit pixels are looked up
 * in the palette.
 */
#include "imaging/decoders/bitmap_to_dib24.h"

#include <cstring>

namespace orvane {
namespace {

void IndexedRowToBgr(const std::uint8_t* in, int bits, std::int32_t width, const std::vector<RgbQuad>& palette,
                     std::uint8_t* out) {
  // A byte can only index 0..255, so a full 256-entry palette needs no bounds check.
  if (bits == 8 && palette.size() == 256) {
    for (std::int32_t x = 0; x < width; ++x) {
      const RgbQuad& colour = palette[in[x]];
      out[3 * x] = colour.blue;
      out[3 * x + 1] = colour.green;
      out[3 * x + 2] = colour.red;
    }
    return;
  }
  const unsigned perByte = 8u / static_cast<unsigned>(bits);
  const unsigned mask = (1u << bits) - 1;
  for (std::int32_t x = 0; x < width; ++x) {
    const auto ux = static_cast<unsigned>(x);
    // Pixels are packed from the high bits down: at 4 bits x=0 shifts by 4 and x=1 by 0; at 1 bit
    // x=0 shifts by 7.
    const unsigned shift = 8 - static_cast<unsigned>(bits) * (ux % perByte + 1);
    const unsigned index = (in[ux / perByte] >> shift) & mask;
    // Indexes beyond the palette, possible with a short palette, give an all-zero colour.
    const RgbQuad colour = index < palette.size() ? palette[index] : RgbQuad{};
    out[3 * ux] = colour.blue;
    out[3 * ux + 1] = colour.green;
    out[3 * ux + 2] = colour.red;
  }
}

}  // namespace

PackedDib BitmapToDib24(const Bitmap& bitmap) {
  const int bits = bitmap.bitsPerPixel();
  if (bitmap.empty() || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) return {};
  PackedDib dib = NewDib({}, bitmap.width(), bitmap.height(), 24);
  // An empty result from NewDib is returned as it is.
  if (dib.empty()) return dib;
  const auto width = static_cast<std::size_t>(bitmap.width());
  for (std::int32_t y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* in = bitmap.row(y);
    std::uint8_t* out = dib.row(y);
    if (bits == 24) {
      std::memcpy(out, in, width * 3);
    } else if (bits == 32) {
      for (std::size_t x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
    } else {
      IndexedRowToBgr(in, bits, bitmap.width(), bitmap.palette(), out);
    }
  }
  return dib;
}

}  // namespace orvane
