#pragma once

#include "imaging/fit_size.h"
#include "imaging/image_limits.h"

namespace orvane {

// What the loader asks of the readers of today's formats: the whole picture,
// or one that still covers `target` once fitted into it (a thumbnail or a box).
struct PictureRequest {
  bool fullSize = true;
  PictureSize target{96, 72};
  ImageLimits limits;
};

}  // namespace orvane
