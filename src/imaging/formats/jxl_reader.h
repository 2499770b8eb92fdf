#pragma once

#include <string>

#include "imaging/formats/picture_request.h"

namespace orvane {

// JPEG XL pictures through libjxl, the first frame: turned by the file's
// orientation, lossy pictures rendered straight into sRGB, others converted
// from their ICC profile.
ModernReadResult ReadJxlPicture(const std::string& path, const PictureRequest& request);

}  // namespace orvane
