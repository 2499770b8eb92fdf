#pragma once

#include "imaging/bitmap.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/picture_area.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// The enhancement panel's tone controls in one pass over the area.
// Brightness (-150..150) lightens or darkens the mid-tones, channel levels
// (1..254, 10 neutral) do the same for one channel each (above 10 more of the
// channel, below less), contrast (-120..120) spreads or gathers the tones
// around mid-grey. The neutral settings (0, 0, 10, 10, 10) change nothing.
// A cancelled token gives kCancelled and no picture.
ProcessingResult<Bitmap> EnhanceBMP(const Bitmap& bitmap, int brightness, int contrast, int blue, int green, int red,
                                    const PictureArea& area = {}, const CancelToken& cancel = {});

}  // namespace orvane
