#pragma once

#include <string>

#include "imaging/formats/picture_request.h"

namespace orvane {

// AVIF pictures through libavif at any depth, the first of a sequence:
// turned and mirrored as the file says, converted from the ICC profile.
ModernReadResult ReadAvifPicture(const std::string& path, const PictureRequest& request);

}  // namespace orvane
