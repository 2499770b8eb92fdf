#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The in-memory bitmap as a 24-bit packed picture, whatever its depth.
ProcessingResult<PackedDib> IDDBtoDIB(const Bitmap& bitmap);

// A packed picture as an in-memory bitmap: 1, 4, 8 and 24 bits keep their
// depth and colour table, other depths become 24 bits.
ProcessingResult<Bitmap> DibToBitmap(const PackedDib& dib);

}  // namespace orvane
