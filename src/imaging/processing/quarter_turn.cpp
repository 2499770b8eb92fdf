/*
 * Turns a bitmap a quarter clockwise at one of the depths 4, 8 or 24. A bitmap at another depth is
 * first widened to a 24-bit DIB, reduced if needed and turned back into a bitmap; RotateDdb90 then
 * calls itself once on the converted bitmap, which now matches. The turn allocates a target with
 * width and height swapped, and TurnClockwise fills it pixel by pixel, moving palette indices
 * below 8 bits and whole bytes otherwise.
 */
#include "imaging/processing/quarter_turn.h"

#include <cstring>

#include "imaging/processing/bitmap_conversion.h"
#include "imaging/pixel_rows.h"
#include "imaging/processing/reduce_dib.h"

namespace orvane {
namespace {

// Every source depth goes through 24 bits first, so 24 needs no reduction and goes straight back.
ProcessingResult<Bitmap> AtDepth(const Bitmap& bitmap, int depth) {
  auto wide = IDDBtoDIB(bitmap);
  if (!wide) return Fail(wide.error());
  if (depth == 24) return DibToBitmap(*wide);
  auto reduced = ReduceDib(*wide, depth);
  if (!reduced) return Fail(reduced.error());
  return DibToBitmap(*reduced);
}

// Target pixel (x, y) takes source pixel (y, height-1-x): for a 3-high source, target column 0
// reads source row 2, so the bottom row becomes the left column. The target must already be
// allocated with swapped sides at the source's depth.
void TurnClockwise(const Bitmap& source, Bitmap& target) {
  const int bits = source.bitsPerPixel();
  const std::int32_t height = source.height();
  target.palette() = source.palette();
  // Bytes per pixel, used only for depths of 8 and more.
  const std::size_t bytes = static_cast<std::size_t>(bits) / 8;
  for (std::int32_t y = 0; y < target.height(); ++y) {
    std::uint8_t* out = target.row(y);
    for (std::int32_t x = 0; x < target.width(); ++x) {
      // Target column x is source row height-1-x read from the left.
      const std::uint8_t* in = source.row(height - 1 - x);
      if (bits < 8)
        SetPixelIndex(out, x, bits, PixelIndex(in, y, bits));
      else
        std::memcpy(out + static_cast<std::size_t>(x) * bytes, in + static_cast<std::size_t>(y) * bytes, bytes);
    }
  }
}

}  // namespace

ProcessingResult<Bitmap> RotateDdb90(int screenDepth, const Bitmap& bitmap) {
  if (bitmap.empty()) return Fail(ProcessingError::kNoPicture);
  if (screenDepth != 4 && screenDepth != 8 && screenDepth != 24) return Fail(ProcessingError::kUnsupportedDepth);
  // After conversion the depths match, so the recursive call goes straight to the turn.
  if (bitmap.bitsPerPixel() != screenDepth) {
    auto converted = AtDepth(bitmap, screenDepth);
    if (!converted) return converted;
    return RotateDdb90(screenDepth, *converted);
  }
  Bitmap turned;
  if (!turned.allocate(bitmap.height(), bitmap.width(), bitmap.bitsPerPixel()))
    return Fail(ProcessingError::kOutOfMemory);
  TurnClockwise(bitmap, turned);
  return turned;
}

}  // namespace orvane
