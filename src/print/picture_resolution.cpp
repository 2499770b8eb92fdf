/*
 * Picks how far a picture's pixels may be reduced for printing, from the printer pixels its bounds
 * cover.
 */
#include "print/picture_resolution.h"

#include "imaging/picture_size_reduction.h"
#include "print/print_units.h"

namespace orvane {

PictureSize PrintedSize(const LayoutRect& bounds, int dpiX, int dpiY) {
  const LayoutRect out = OutputRect(bounds, dpiX, dpiY);
  return {out.width, out.height};
}

int ReductionFor(PictureSize natural, PictureSize need, std::int64_t budget) {
  int reduction = 1;
  // Halves while the picture still covers the need: 4000x3000 with a need of 900x700 goes
  // 2000x1500, then 1000x750, then stops at 4.
  while (reduction < 8 && natural.width / (reduction * 2) >= need.width &&
         natural.height / (reduction * 2) >= need.height) {
    reduction *= 2;
  }
  // A budget of 0 skips this loop, and neither loop goes past 8.
  while (budget > 0 && reduction < 8) {
    const PictureSize kept = ReducedSize(natural.width, natural.height, reduction);
    if (static_cast<std::int64_t>(kept.width) * kept.height <= budget) break;
    reduction *= 2;
  }
  return reduction;
}

}  // namespace orvane
