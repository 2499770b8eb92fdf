#include "imaging/processing/bitmap_conversion.h"

#include <algorithm>
#include <cstring>

#include "imaging/processing/depth_widening.h"
#include "imaging/processing/pixel_rows.h"

namespace orvane {

ProcessingResult<PackedDib> IDDBtoDIB(const Bitmap& bitmap) {
  if (bitmap.empty()) return Fail(ProcessingError::kNoPicture);
  const auto format = BitmapRowFormat(bitmap.bitsPerPixel());
  if (!format) return Fail(ProcessingError::kUnsupportedDepth);
  PackedDib out = NewDib({}, bitmap.width(), bitmap.height(), 24);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  for (std::int32_t y = 0; y < bitmap.height(); ++y)
    RowToBgr24(*format, bitmap.row(y), bitmap.width(), bitmap.palette(), out.row(y));
  return out;
}

ProcessingResult<Bitmap> DibToBitmap(const PackedDib& dib) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  const int bits = dib.bitsPerPixel();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
    auto wide = DibToBgr24(dib);
    if (!wide) return Fail(wide.error());
    return DibToBitmap(*wide);
  }
  Bitmap bitmap;
  if (!bitmap.allocate(dib.width(), dib.height(), bits)) return Fail(ProcessingError::kOutOfMemory);
  const auto table = dib.colourTable();
  std::copy_n(table.begin(), std::min(table.size(), bitmap.palette().size()), bitmap.palette().begin());
  const std::size_t bytes = std::min(dib.stride(), bitmap.stride());
  for (std::int32_t y = 0; y < dib.height(); ++y) std::memcpy(bitmap.row(y), dib.row(y), bytes);
  return bitmap;
}

}  // namespace orvane
