/*
 * Computes the output size of a nearest-pixel shrink; for example, 100 x 3 at reduction 4 gives 25
 * x 1, with the height raised from 0.
 */
#include "imaging/picture_size_reduction.h"

#include <algorithm>

namespace orvane {

PictureSize ReducedSize(std::int32_t width, std::int32_t height, int reduction) {
  if (reduction < 1) reduction = 1;
  return {std::max(1, width / reduction), std::max(1, height / reduction)};
}

}  // namespace orvane
