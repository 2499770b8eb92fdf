#pragma once

#include "imaging/bitmap.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The bitmap turned a quarter clockwise, at the screen depth (4, 8 or 24):
// a bitmap already at that depth keeps its pixels and palette exactly,
// another is converted first.
ProcessingResult<Bitmap> RotateDdb90(int screenDepth, const Bitmap& bitmap);

}  // namespace orvane
