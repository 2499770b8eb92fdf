#pragma once

#include <string>

#include "common/result.h"
#include "imaging/bitmap.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Writes a picture by the file's extension: ".jpg" at `quality` (grey when
// `bits` is 8), ".gif" at 8 bits (1 or 4 when asked), ".bmp", ".pcx" and
// ".png" at `bits`, ".tif" at the picture's own depth or at `bits` when fewer
// (CCITT Group 4 for 1 bit, PackBits otherwise). A picture asked for fewer
// bits than it has is reduced with ReduceDib: a palette chosen for it and
// error-diffusion dither. Other extensions write nothing and fail with
// kUnsupported. The file is replaced whole or not at all.
Status<ImagingError> SavePictureDib(const std::string& fileName, const PackedDib& dib, int bits, int quality);

// The same for the in-memory bitmap, except that ".tif" is not written
// (the bitmap writers have no TIFF case).
Status<ImagingError> SavePictureBitmap(const std::string& fileName, const Bitmap& bitmap, int bits, int quality);

}  // namespace orvane
