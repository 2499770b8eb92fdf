#pragma once

#include <string>

#include "common/result.h"
#include "imaging/bitmap.h"
#include "imaging/imaging_error.h"

namespace orvane {

// Writes the edited picture in the format its file name's extension names
// (".bmp", ".gif", ".jpg", ".png", ".tif"), 24 bits, JPEG quality 80. The
// file is replaced whole or not at all; another extension writes nothing
// and fails with kUnsupported.
Status<ImagingError> WriteEditedPicture(const std::string& fileName, const Bitmap& picture);

// The extensions WriteEditedPicture knows, as the save dialog offers them.
bool IsWritableExtension(const std::string& fileName);

}  // namespace orvane
