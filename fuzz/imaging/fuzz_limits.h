#pragma once

#include <cstdint>
#include <cstdlib>

#include "imaging/image_limits.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Limits for the fuzz targets: large enough for every real code path, small
// enough that a hostile header cannot make a run slow or heavy.
inline ImageLimits FuzzLimits() {
  ImageLimits limits;
  limits.maxWidth = 4096;
  limits.maxHeight = 4096;
  limits.maxPixels = std::int64_t{1} << 20;
  limits.maxAllocation = std::int64_t{64} << 20;
  return limits;
}

// What every picture a reader hands out must satisfy.
inline void CheckPicture(const PackedDib& dib, const ImageLimits& limits) {
  if (dib.empty()) std::abort();
  if (!limits.admits(dib.width(), dib.height())) std::abort();
  if (dib.bitsPerPixel() != 24) std::abort();
  if (dib.block().size() != kDibHeaderSize + dib.stride() * static_cast<std::size_t>(dib.height())) std::abort();
}

}  // namespace orvane
