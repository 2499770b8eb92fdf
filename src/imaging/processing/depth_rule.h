#pragma once

#include <functional>

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The filters work on 24-bit pixels. A picture of fewer bits is widened for
// them and its result reduced back afterwards: 4 and 8 bits keep their depth,
// 1 bit comes back as 4 (scaling and blurring make greys), everything of 15
// bits or more comes back as 24.
int RestoredDepth(int sourceBits);

using Operation24 = std::function<ProcessingResult<PackedDib>(const PackedDib& picture24)>;

// Runs `operation` on the picture at 24 bits; with `keep24` the result stays
// at 24 bits whatever the source depth.
ProcessingResult<PackedDib> ProcessAt24(const PackedDib& source, bool keep24, const Operation24& operation);
ProcessingResult<Bitmap> ProcessAt24(const Bitmap& source, const Operation24& operation);

}  // namespace orvane
