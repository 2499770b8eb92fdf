#pragma once

#include <cstdint>

#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The picture resampled to `width` × `height` (each axis on its own).
// Shrinking filters with a Lanczos window stretched over the source pixels
// each target pixel covers, so fine patterns average out instead of
// aliasing; enlarging interpolates with the same window. With `bits` 24 the
// result has 24 bits, otherwise pictures of fewer bits come back at their
// own depth (1 bit as 4).
ProcessingResult<PackedDib> ScaleDib(const PackedDib& dib, std::int32_t width, std::int32_t height, int bits = 24);

}  // namespace orvane
