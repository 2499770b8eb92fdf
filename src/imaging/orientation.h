#pragma once

#include "imaging/fit_size.h"
#include "imaging/packed_dib.h"

namespace orvane {

// EXIF/TIFF orientation values: how the stored rows must be turned to show
// the picture upright. 1 is as stored; 5-8 swap width and height.
inline constexpr int kOrientationNormal = 1;

bool OrientationSwapsSides(int orientation);

// The size a stored width x height picture is shown at.
PictureSize ShownSize(std::int32_t width, std::int32_t height, int orientation);

// The picture turned upright; `dib` itself when the orientation is 1 or not
// one of 1-8. Any depth is accepted; 1- and 4-bit pictures are turned through
// their colour table indices.
PackedDib ApplyOrientation(PackedDib dib, int orientation);

}  // namespace orvane
