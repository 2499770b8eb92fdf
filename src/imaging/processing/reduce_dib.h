#pragma once

#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The picture at 8, 4 or 1 bits (or 24, a plain conversion). A picture that
// has no more colours than the depth holds keeps them exactly; otherwise 8
// and 4 bits get a palette chosen for the picture and 1 bit black and white,
// with error-diffusion dither in both cases.
ProcessingResult<PackedDib> ReduceDib(const PackedDib& dib, int bits);

}  // namespace orvane
