#pragma once

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/picture_area.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// Turns the picture by `angle` degrees, counter-clockwise for positive
// angles (so -90 is the quarter turn clockwise), with bilinear sampling.
// The whole picture turns on a canvas enlarged to hold all of it; an area
// turns about its centre within its own bounds. Corners the turned picture
// leaves uncovered take `background`, white for a 1-bit picture. A cancelled
// token gives kCancelled and no picture.
ProcessingResult<Bitmap> ILRotateBMP(const Bitmap& bitmap, double angle, const PictureArea& area, RgbQuad background,
                                     const CancelToken& cancel = {});

}  // namespace orvane
