/*
 * Converts between Bitmap and PackedDib. Depths 1, 4, 8 and 24 copy their rows and colour table
 * directly; other depths go through a 24-bit conversion.
 */
#include "imaging/bitmap_conversion.h"

#include <algorithm>
#include <cstring>

#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

// Depths whose rows are copied byte for byte between the two types without conversion.
bool KeepsDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

PackedDib DibFromBitmap(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  const int bits = bitmap.bitsPerPixel();
  // Other depths are converted to 24 bits per row through the pixel-row helpers.
  if (!KeepsDepth(bits)) return Dib24FromBitmap(bitmap);
  PackedDib dib = NewDib(bitmap.palette(), bitmap.width(), bitmap.height(), bits);
  if (dib.empty()) return dib;
  for (std::int32_t y = 0; y < bitmap.height(); ++y) std::memcpy(dib.row(y), bitmap.row(y), dib.stride());
  return dib;
}

PackedDib Dib24FromBitmap(const Bitmap& bitmap) {
  const auto format = BitmapRowFormat(bitmap.bitsPerPixel());
  // A depth that BitmapRowFormat has no format for gives an empty result.
  if (bitmap.empty() || !format) return {};
  PackedDib dib = NewDib({}, bitmap.width(), bitmap.height(), 24);
  if (dib.empty()) return dib;
  for (std::int32_t y = 0; y < bitmap.height(); ++y)
    RowToBgr24(*format, bitmap.row(y), bitmap.width(), bitmap.palette(), dib.row(y));
  return dib;
}

Bitmap BitmapFromDib(const PackedDib& dib) {
  Bitmap bitmap;
  if (dib.empty()) return bitmap;
  const int bits = dib.bitsPerPixel();
  if (!KeepsDepth(bits)) {
    const PackedDib wide = CopyAs24(dib);
    // The 24-bit copy has a kept depth, so the recursion goes only one level deep.
    return wide.empty() ? bitmap : BitmapFromDib(wide);
  }
  // Uses the default limits, so a picture those limits refuse yields an empty bitmap.
  if (!bitmap.allocate(dib.width(), dib.height(), bits)) return bitmap;
  const auto table = dib.colourTable();
  // Copies only as many entries as both tables hold.
  std::copy_n(table.begin(), std::min(table.size(), bitmap.palette().size()), bitmap.palette().begin());
  for (std::int32_t y = 0; y < dib.height(); ++y) std::memcpy(bitmap.row(y), dib.row(y), bitmap.stride());
  return bitmap;
}

}  // namespace orvane
