#pragma once

#include "imaging/bitmap.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/picture_area.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// A motion streak of about `amount` pixels (0..90; 0 changes nothing) across
// the area: horizontal for `angle` 0 or 180, vertical for 90 or 270 degrees.
// The streak is `passes` (1..8) box filters run one after another, each
// 1/passes of the length: one pass leaves hard-edged streaks, three soft ones.
// A cancelled token gives kCancelled and no picture.
ProcessingResult<Bitmap> MotionBMP(const Bitmap& bitmap, int amount, int angle, int passes,
                                   const PictureArea& area = {}, const CancelToken& cancel = {});

}  // namespace orvane
