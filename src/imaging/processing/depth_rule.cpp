/*
 * Runs a 24-bit operation on pictures of any depth. The source is widened to 24 bits and the
 * operation runs. Restore then reduces the result to RestoredDepth of the source unless keep24 is
 * set. The bitmap version goes through a packed 24-bit picture and converts the result back to a
 * bitmap.
 */
#include "imaging/processing/depth_rule.h"

#include "imaging/processing/bitmap_conversion.h"
#include "imaging/processing/depth_widening.h"
#include "imaging/processing/reduce_dib.h"

namespace orvane {
namespace {

ProcessingResult<PackedDib> Restore(ProcessingResult<PackedDib> result, int sourceBits, bool keep24) {
  // A failed operation passes its error through unchanged.
  if (!result || keep24) return result;
  const int depth = RestoredDepth(sourceBits);
  // Sources of 15 bits or more restore to 24, so their result is returned as is.
  if (depth == 24) return result;
  return ReduceDib(*result, depth);
}

}  // namespace

int RestoredDepth(int sourceBits) {
  switch (sourceBits) {
    case 1:
    case 4: return 4;
    case 8: return 8;
    default: return 24;
  }
}

ProcessingResult<PackedDib> ProcessAt24(const PackedDib& source, bool keep24, const Operation24& operation) {
  if (source.empty()) return Fail(ProcessingError::kNoPicture);
  // A 24-bit source goes straight to the operation, with no copy and no reduction.
  if (source.bitsPerPixel() == 24) return operation(source);
  auto wide = DibToBgr24(source);
  if (!wide) return wide;
  return Restore(operation(*wide), source.bitsPerPixel(), keep24);
}

ProcessingResult<Bitmap> ProcessAt24(const Bitmap& source, const Operation24& operation) {
  auto wide = IDDBtoDIB(source);
  if (!wide) return Fail(wide.error());
  auto result = Restore(operation(*wide), source.bitsPerPixel(), false);
  if (!result) return Fail(result.error());
  return DibToBitmap(*result);
}

}  // namespace orvane
