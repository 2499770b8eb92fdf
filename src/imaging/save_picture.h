#pragma once

#include <string>

#include "common/result.h"
#include "imaging/bitmap.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Writes a picture by the file's extension: ".jpg" at `quality`, ".gif" at 8
// bits, ".bmp", ".pcx" and ".png" at `bits`, ".tif" at the picture's own depth
// (CCITT Group 4 for 1 bit, PackBits otherwise). Other extensions write
// nothing and fail with kUnsupported. The file is replaced whole or not at all.
Status<ImagingError> SavePictureDib(const std::string& fileName, const PackedDib& dib, int bits, int quality);

// The same for the in-memory bitmap, except that ".tif" is not written
// (the bitmap writers have no TIFF case).
Status<ImagingError> SavePictureBitmap(const std::string& fileName, const Bitmap& bitmap, int bits, int quality);

}  // namespace orvane
