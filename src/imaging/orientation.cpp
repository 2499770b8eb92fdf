/*
 * Turns a picture upright by its EXIF orientation, building a new picture of the shown size and
 * filling it row by row from the stored one. ShownSize swaps the sides for orientations 5 to 8.
 * PixelAccess copies single pixels at any depth, so 1- and 4-bit pictures move by colour index
 * within their packed bytes.
 */
#include "imaging/orientation.h"

#include <algorithm>
#include <cstring>

namespace orvane {
namespace {

// Reads and writes one pixel's index or bytes at any of the DIB depths.
struct PixelAccess {
  int bits;
  std::size_t bytes;  // bytes per pixel for 8 bits and more

  void copy(const std::uint8_t* srcRow, std::int32_t sx, std::uint8_t* dstRow, std::int32_t dx) const {
    if (bits >= 8) {
      std::memcpy(dstRow + static_cast<std::size_t>(dx) * bytes, srcRow + static_cast<std::size_t>(sx) * bytes,
                  bytes);
      return;
    }
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    // Sub-byte pixels are packed from the high bits down. At 4 bits, pixel 3 is the low nibble of
    // byte 1, since its shift is (1 - 1) * 4 = 0; at 1 bit, pixel 0 is bit 7 of byte 0.
    const int sShift = (perByte - 1 - sx % perByte) * bits;
    const int dShift = (perByte - 1 - dx % perByte) * bits;
    const int value = (srcRow[sx / perByte] >> sShift) & mask;
    std::uint8_t& out = dstRow[dx / perByte];
    // Only the destination pixel's own bits are cleared and set, so neighbours already written
    // into the same byte are kept.
    out = static_cast<std::uint8_t>((out & ~(mask << dShift)) | (value << dShift));
  }
};

}  // namespace

bool OrientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

PictureSize ShownSize(std::int32_t width, std::int32_t height, int orientation) {
  if (OrientationSwapsSides(orientation)) return {height, width};
  return {width, height};
}

PackedDib ApplyOrientation(PackedDib dib, int orientation) {
  if (dib.empty() || orientation <= 1 || orientation > 8) return dib;
  const std::int32_t w = dib.width(), h = dib.height();
  const PictureSize shown = ShownSize(w, h, orientation);
  const auto table = dib.colourTable();
  PackedDib out = NewDib({table.data(), table.size()}, shown.width, shown.height, dib.bitsPerPixel());
  // When NewDib makes no picture, past its limits or for the 16- and 32-bit depths it does not
  // create, the stored picture comes back unturned.
  if (out.empty()) return dib;
  const PixelAccess pixel{dib.bitsPerPixel(), static_cast<std::size_t>(std::max(1, dib.bitsPerPixel() / 8))};

  // Source pixel (sx, sy) of each shown pixel (x, y), source rows top-down.
  for (std::int32_t y = 0; y < shown.height; ++y) {
    std::uint8_t* dst = out.row(y);
    switch (orientation) {
      case 2: {
        const std::uint8_t* src = dib.row(y);
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(src, w - 1 - x, dst, x);
        break;
      }
      case 3: {
        const std::uint8_t* src = dib.row(h - 1 - y);
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(src, w - 1 - x, dst, x);
        break;
      }
      // Orientation 4 only reverses the row order and keeps width and depth, so each whole row,
      // padding included, is copied at once.
      case 4: std::memcpy(dst, dib.row(h - 1 - y), out.stride()); break;
      case 5:  // transpose
        // Shown (x, y) takes stored column y of row x, so shown rows are the stored columns.
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(dib.row(x), y, dst, x);
        break;
      case 6:  // a quarter turn clockwise
        // A stored picture 4 wide by 3 high gives 3 by 4; shown (0, 0) takes stored row 2, column
        // 0, so the stored bottom-left pixel becomes the top-left.
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(dib.row(h - 1 - x), y, dst, x);
        break;
      case 7:  // transverse
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(dib.row(h - 1 - x), w - 1 - y, dst, x);
        break;
      case 8:  // a quarter turn anticlockwise
        for (std::int32_t x = 0; x < shown.width; ++x) pixel.copy(dib.row(x), w - 1 - y, dst, x);
        break;
    }
  }
  return out;
}

}  // namespace orvane
