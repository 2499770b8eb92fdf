/*
 * Reduces a packed DIB to 1, 4, 8 or 24 bits. Any source that is not 24 bits is widened first and
 * ReduceDib runs again, so the reduction always starts from 24 bits. A picture whose colours fit
 * the new table is mapped exactly; otherwise it is dithered onto a quantised palette, or for 1 bit
 * onto black and white after Lightness makes every pixel grey.
 */
#include "imaging/processing/reduce_dib.h"

#include <array>
#include <vector>

#include "imaging/processing/colour_quantiser.h"
#include "imaging/processing/depth_widening.h"
#include "imaging/processing/palette_mapping.h"

namespace orvane {
namespace {

// Black and white follow lightness, so colours of equal lightness dither alike.
ProcessingResult<PackedDib> Lightness(const PackedDib& picture24) {
  auto grey = DibToBgr24(picture24);
  if (!grey) return grey;
  for (std::int32_t y = 0; y < grey->height(); ++y) {
    std::uint8_t* p = grey->row(y);
    for (std::int32_t x = 0; x < grey->width(); ++x, p += 3)
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>((29 * p[0] + 150 * p[1] + 77 * p[2] + 128) >> 8);
  }
  return grey;
}

}  // namespace

ProcessingResult<PackedDib> ReduceDib(const PackedDib& dib, int bits) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return Fail(ProcessingError::kUnsupportedDepth);
  if (bits == 24 || dib.bitsPerPixel() != 24) {
    auto wide = DibToBgr24(dib);
    if (!wide || bits == 24) return wide;
    return ReduceDib(*wide, bits);
  }
  PackedDib out = NewDib({}, dib.width(), dib.height(), bits);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  // Only when the exact mapping fails does the picture need dithering.
  if (MapExactColours(dib, out)) return out;
  if (bits == 1) {
    constexpr std::array<RgbQuad, 2> kBlackAndWhite{RgbQuad{0, 0, 0, 0}, RgbQuad{255, 255, 255, 0}};
    auto grey = Lightness(dib);
    if (!grey) return grey;
    MapWithErrorDiffusion(*grey, kBlackAndWhite, out);
  } else {
    const std::vector<RgbQuad> palette = QuantisePalette(dib, out.colourTable().size());
    MapWithErrorDiffusion(dib, palette, out);
  }
  return out;
}

}  // namespace orvane
