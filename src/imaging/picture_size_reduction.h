#pragma once

#include <cstdint>

#include "imaging/fit_size.h"

namespace orvane {

// The size a reader that shrinks by nearest-pixel picking produces at
// `reduction`: width div reduction by height div reduction, at least 1 x 1.
PictureSize ReducedSize(std::int32_t width, std::int32_t height, int reduction);

// The source row or column that output position `i` of `reducedSide` picks
// from a side of `fullSide` pixels.
inline std::int32_t NearestSource(std::int32_t i, std::int32_t reducedSide, std::int32_t fullSide) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(i) * fullSide / reducedSide);
}

}  // namespace orvane
