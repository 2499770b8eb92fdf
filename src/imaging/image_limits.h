#pragma once

#include <cstdint>

namespace orvane {

// Limits every reader of outside pictures applies before allocating. The
// defaults admit any real photo or scan; fuzz targets pass tighter ones.
struct ImageLimits {
  std::int64_t maxWidth = 1 << 18;
  std::int64_t maxHeight = 1 << 18;
  std::int64_t maxPixels = std::int64_t{1} << 28;
  std::int64_t maxAllocation = std::int64_t{3} << 28;  // bytes of one picture block

  bool admits(std::int64_t width, std::int64_t height) const {
    return width > 0 && height > 0 && width <= maxWidth && height <= maxHeight &&
           width * height <= maxPixels;
  }
};

inline const ImageLimits& DefaultImageLimits() {
  static const ImageLimits limits;
  return limits;
}

}  // namespace orvane
