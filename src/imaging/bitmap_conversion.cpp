#include "imaging/bitmap_conversion.h"

#include <cstring>

#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

bool KeepsDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

PackedDib DibFromBitmap(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  const int bits = bitmap.bitsPerPixel();
  const int outBits = KeepsDepth(bits) ? bits : 24;
  const int storedBits = bits == 15 ? 16 : bits;
  PackedDib dib = NewDib(bitmap.palette(), bitmap.width(), bitmap.height(), outBits);
  if (dib.empty()) return dib;
  for (std::int32_t y = 0; y < bitmap.height(); ++y) {
    if (outBits == bits) {
      std::memcpy(dib.row(y), bitmap.row(y), dib.stride());
    } else {
      ExpandRowToBgr(bitmap.row(y), storedBits, bitmap.palette(), bitmap.width(), dib.row(y));
    }
  }
  return dib;
}

Bitmap BitmapFromDib(const PackedDib& dib) {
  Bitmap bitmap;
  if (dib.empty()) return bitmap;
  const int bits = dib.bitsPerPixel();
  const int outBits = KeepsDepth(bits) ? bits : 24;
  if (!bitmap.allocate(dib.width(), dib.height(), outBits)) return bitmap;
  const auto table = dib.colourTable();
  for (std::size_t i = 0; i < table.size() && i < bitmap.palette().size(); ++i) bitmap.palette()[i] = table[i];
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    if (outBits == bits) {
      std::memcpy(bitmap.row(y), dib.row(y), bitmap.stride());
    } else {
      ExpandRowToBgr(dib.row(y), bits, table, dib.width(), bitmap.row(y));
    }
  }
  return bitmap;
}

}  // namespace orvane
