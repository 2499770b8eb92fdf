/*
 * Widens packed pictures to higher depths. Each named pair goes through WidenIndexed, which
 * accepts only its exact source depth and hands 24-bit targets to DibToBgr24. For indexed targets
 * it copies the colour table and each pixel's index into a new picture.
 */
#include "imaging/processing/depth_widening.h"

#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

ProcessingResult<PackedDib> WidenIndexed(const PackedDib& dib, int fromBits, int toBits) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  if (dib.bitsPerPixel() != fromBits) return Fail(ProcessingError::kUnsupportedDepth);
  if (toBits == 24) return DibToBgr24(dib);
  // NewDib copies the table as far as it goes, so a 2-entry table widened to 4 bits leaves entries
  // 2 to 15 at zero.
  PackedDib out = NewDib(dib.colourTable(), dib.width(), dib.height(), toBits);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    const std::uint8_t* source = dib.row(y);
    std::uint8_t* target = out.row(y);
    // Indices are copied unchanged, so a 1-bit pixel of 1 stays index 1 and keeps its colour in
    // the copied table.
    for (std::int32_t x = 0; x < dib.width(); ++x) SetPixelIndex(target, x, toBits, PixelIndex(source, x, fromBits));
  }
  return out;
}

}  // namespace

ProcessingResult<PackedDib> DibToBgr24(const PackedDib& dib) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  // The depth is checked first so that an empty CopyAs24 result can only mean memory ran out.
  if (!DibRowFormat(dib.bitsPerPixel())) return Fail(ProcessingError::kUnsupportedDepth);
  PackedDib out = CopyAs24(dib);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  return out;
}

ProcessingResult<PackedDib> DIB1To4(const PackedDib& dib) { return WidenIndexed(dib, 1, 4); }
ProcessingResult<PackedDib> DIB1To8(const PackedDib& dib) { return WidenIndexed(dib, 1, 8); }
ProcessingResult<PackedDib> DIB1To24(const PackedDib& dib) { return WidenIndexed(dib, 1, 24); }
ProcessingResult<PackedDib> DIB4To8(const PackedDib& dib) { return WidenIndexed(dib, 4, 8); }
ProcessingResult<PackedDib> DIB4To24(const PackedDib& dib) { return WidenIndexed(dib, 4, 24); }
ProcessingResult<PackedDib> DIB8To24(const PackedDib& dib) { return WidenIndexed(dib, 8, 24); }

}  // namespace orvane
