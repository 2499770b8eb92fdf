#pragma once

#include "imaging/bitmap.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/processing_error.h"
#include "preview/editing/enhance_settings.h"

namespace orvane {

// The working copy for `settings`, always computed from `base` (the picture
// as loaded, or as a crop or quarter turn left it), never from an earlier
// working copy: tones and channels, then free rotation on white, then
// sharpness applied twice; or the motion blur alone when it moved last.
// Flips come last. `base` is a 24-bit picture and is not changed. Once
// `cancel` says so, each step stops within a band of rows and the result is
// kCancelled.
ProcessingResult<Bitmap> ComputeEnhancement(const Bitmap& base, const EnhanceSettings& settings,
                                            const CancelToken& cancel = {});

// Mirrors a 24-bit picture in place, left to right or top to bottom.
void MirrorBitmap(Bitmap& bitmap, bool horizontal);

}  // namespace orvane
