#pragma once

#include <string>

#include "imaging/formats/picture_request.h"

namespace orvane {

// Camera RAW files (CR2, CR3, NEF, ARW, DNG, ORF, RAF, RW2) through libraw:
// the camera's embedded preview, turned as the camera was held. The sensor
// data is developed only when the file has no preview large enough (for a
// reduced load at half size).
ModernReadResult ReadRawPicture(const std::string& path, const PictureRequest& request);

}  // namespace orvane
