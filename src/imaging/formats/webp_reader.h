#pragma once

#include <string>

#include "imaging/formats/picture_request.h"

namespace orvane {

// WebP pictures through libwebp, lossy or lossless; of an animation its
// first frame. Turned by the EXIF orientation, converted from the ICC
// profile; a reduced load lets libwebp decode straight at the smaller size.
ModernReadResult ReadWebpPicture(const std::string& path, const PictureRequest& request);

}  // namespace orvane
