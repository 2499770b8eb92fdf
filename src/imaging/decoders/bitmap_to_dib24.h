#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"

namespace orvane {

// The decoded picture as the 24-bit packed bitmap the loader hands on:
// indexed pixels through the palette, 32-bit pixels without their alpha.
// Empty for an empty bitmap or a depth the decoders do not produce (15, 16).
PackedDib BitmapToDib24(const Bitmap& bitmap);

}  // namespace orvane
