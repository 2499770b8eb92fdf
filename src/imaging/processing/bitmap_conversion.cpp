/*
 * Converts between the in-memory bitmap and the packed picture. Both directions check for
 * emptiness and depth first, so that an empty result from the converter can be reported as out of
 * memory.
 */
#include "imaging/processing/bitmap_conversion.h"

#include "imaging/bitmap_conversion.h"
#include "imaging/pixel_rows.h"

namespace orvane {

ProcessingResult<PackedDib> IDDBtoDIB(const Bitmap& bitmap) {
  if (bitmap.empty()) return Fail(ProcessingError::kNoPicture);
  // A bitmap's depth is checked with BitmapRowFormat, which tells 15 and 16 bits apart.
  if (!BitmapRowFormat(bitmap.bitsPerPixel())) return Fail(ProcessingError::kUnsupportedDepth);
  PackedDib out = Dib24FromBitmap(bitmap);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  return out;
}

ProcessingResult<Bitmap> DibToBitmap(const PackedDib& dib) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  if (!DibRowFormat(dib.bitsPerPixel())) return Fail(ProcessingError::kUnsupportedDepth);
  Bitmap bitmap = BitmapFromDib(dib);
  if (bitmap.empty()) return Fail(ProcessingError::kOutOfMemory);
  return bitmap;
}

}  // namespace orvane
