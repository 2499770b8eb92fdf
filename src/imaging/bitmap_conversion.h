#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"

namespace orvane {

// A packed copy of a bitmap: 1, 4 and 8 bits keep their colour table, 15, 16
// and 32 bits become 24. Empty when memory runs out.
PackedDib DibFromBitmap(const Bitmap& bitmap);

// A bitmap copy of a packed picture of 1, 4, 8 or 24 bits (16 and 32 become 24).
Bitmap BitmapFromDib(const PackedDib& dib);

}  // namespace orvane
