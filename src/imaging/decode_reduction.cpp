/*
 * Picks a decode divisor by halving 8 while the divided picture would fall short of its fitted
 * size on either side, stopping at 1.
 */
#include "imaging/decode_reduction.h"

namespace orvane {

int ChooseDecodeReduction(std::int32_t width, std::int32_t height, PictureSize target) {
  const PictureSize fitted = FitSize(FitMode::kInside, width, height, target.width, target.height);
  int reduction = 8;
  for (int i = 0; i < 3; ++i) {
    // E.g. 4000x3000 fitted to 800x600: 4000/8 = 500 < 800, so 4 (1000x750) is returned.
    if (width / reduction < fitted.width || height / reduction < fitted.height) {
      reduction /= 2;
    } else {
      break;
    }
  }
  return reduction;
}

}  // namespace orvane
