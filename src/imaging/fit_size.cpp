/*
 * Computes the drawn size of a picture for one of four fit modes, forcing each side up to 2 when
 * it would fall below 1.
 */
#include "imaging/fit_size.h"

#include "common/rounding.h"

namespace orvane {

PictureSize FitSize(FitMode mode, std::int32_t width, std::int32_t height, std::int32_t boxWidth,
                    std::int32_t boxHeight) {
  PictureSize size{width, height};
  switch (mode) {
    case FitMode::kInside:
      // A picture wider in aspect than the box fits by width: 400x200 in 100x100 compares 4 > 2
      // and gives 100x50. Otherwise, or when a box side is not positive, it fits by height.
      if (boxWidth > 0 && boxHeight > 0 &&
          static_cast<double>(width) / boxWidth > static_cast<double>(height) / boxHeight) {
        size = {boxWidth, MulDiv(boxWidth, height, width)};
      } else {
        size = {MulDiv(boxHeight, width, height), boxHeight};
      }
      break;
    case FitMode::kWidth: size = {boxWidth, MulDiv(boxWidth, height, width)}; break;
    case FitMode::kHeight: size = {MulDiv(boxHeight, width, height), boxHeight}; break;
    case FitMode::kActual: break;
  }
  if (size.width < 1) size.width = 2;
  if (size.height < 1) size.height = 2;
  return size;
}

}  // namespace orvane
