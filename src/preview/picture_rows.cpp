/*
 * Gives 24-bit DIBs and bitmaps one top-row-first row view; any other depth, or an empty picture,
 * gives an empty view.
 */
#include "preview/picture_rows.h"

namespace orvane {

Bgr24Rows RowsOf(const PackedDib& dib) {
  if (dib.empty() || dib.bitsPerPixel() != 24) return {};
  // The negative step puts row(y) y strides before row(0) in memory, while a Bitmap's rows follow
  // its row 0.
  return {dib.row(0), -static_cast<std::ptrdiff_t>(dib.stride()), dib.width(), dib.height()};
}

Bgr24Rows RowsOf(const Bitmap& bitmap) {
  if (bitmap.empty() || bitmap.bitsPerPixel() != 24) return {};
  return {bitmap.row(0), static_cast<std::ptrdiff_t>(bitmap.stride()), bitmap.width(), bitmap.height()};
}

}  // namespace orvane
