#pragma once

#include <string>

#include "imaging/formats/picture_request.h"

namespace orvane {

// HEIC/HEIF pictures through libheif: the primary picture turned by the
// file's own rotation and mirroring, converted from its ICC profile. A
// reduced load takes the stored thumbnail when it serves the target.
ModernReadResult ReadHeifPicture(const std::string& path, const PictureRequest& request);

}  // namespace orvane
