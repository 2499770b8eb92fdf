#pragma once

#include "imaging/packed_dib.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/picture_area.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// A copy of a 24-bit picture whose `area` is blurred by a Gaussian of
// `sigma` pixels; samples past the picture's edges repeat the edge pixels,
// so a flat picture stays exactly flat. A cancelled token gives kCancelled.
ProcessingResult<PackedDib> GaussianBlur(const PackedDib& picture24, double sigma, const PixelRect& area,
                                         const CancelToken& cancel = {});

}  // namespace orvane
