#pragma once

#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// Widening of indexed pictures to a higher depth: the colour table is kept
// (its unused tail zero) or, for 24 bits, applied. Each takes only its own
// source depth.
ProcessingResult<PackedDib> DIB1To4(const PackedDib& dib);
ProcessingResult<PackedDib> DIB1To8(const PackedDib& dib);
ProcessingResult<PackedDib> DIB1To24(const PackedDib& dib);
ProcessingResult<PackedDib> DIB4To8(const PackedDib& dib);
ProcessingResult<PackedDib> DIB4To24(const PackedDib& dib);
ProcessingResult<PackedDib> DIB8To24(const PackedDib& dib);

// A 24-bit copy of a picture of any depth a packed picture can hold
// (1, 4, 8, 16 as 5-5-5, 24, 32).
ProcessingResult<PackedDib> DibToBgr24(const PackedDib& dib);

}  // namespace orvane
