#pragma once

#include <cstdint>

namespace orvane {

// How `FitSize` places a picture in a box.
enum class FitMode : int { kInside = 0, kWidth = 1, kHeight = 2, kActual = 3 };

struct PictureSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size of a w x h picture fitted into a box. A side that would come out
// below 1 becomes 2, so a sliver stays visible as a line rather than vanishing.
PictureSize FitSize(FitMode mode, std::int32_t width, std::int32_t height, std::int32_t boxWidth,
                    std::int32_t boxHeight);

}  // namespace orvane
