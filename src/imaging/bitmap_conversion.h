#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"

namespace orvane {

// A packed copy of a bitmap: 1, 4, 8 and 24 bits keep their depth and colour
// table, 15 (5-5-5), 16 (5-6-5) and 32 bits become 24. Empty when memory runs out.
PackedDib DibFromBitmap(const Bitmap& bitmap);

// A 24-bit packed copy of a bitmap of any depth; empty when memory runs out.
PackedDib Dib24FromBitmap(const Bitmap& bitmap);

// A bitmap copy of a packed picture: 1, 4, 8 and 24 bits keep their depth and
// colour table, 16 and 32 bits become 24. Empty when memory runs out.
Bitmap BitmapFromDib(const PackedDib& dib);

}  // namespace orvane
