#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/picture_area.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// Sharpening for thumbnails and exports, which lose crispness in scaling:
// an unsharp mask with a small radius whose amount grows with `strength`
// (0..20; 5 is what the thumbnails use, 0 changes nothing). Flat parts stay
// exactly as they are.
ProcessingResult<PackedDib> Better(const PackedDib& dib, int strength, const PictureArea& area = {});

// The enhancement panel's sharpness, -9..9: positive values sharpen with an
// unsharp mask of one pixel radius, negative ones soften with a Gaussian
// blur that widens with the value; 0 changes nothing. A cancelled token gives
// kCancelled and no picture.
ProcessingResult<Bitmap> BetterBMP(const Bitmap& bitmap, int sharpness, const PictureArea& area = {},
                                   const CancelToken& cancel = {});

}  // namespace orvane
