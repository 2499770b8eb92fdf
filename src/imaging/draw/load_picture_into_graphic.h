#pragma once

#include <QImage>

#include <string>

#include "imaging/imaging_error.h"
#include "common/result.h"
#include "imaging/picture_load_context.h"

namespace orvane {

// Loads a picture at full size into `graphic`, which takes its size and
// pixels; `graphic` is untouched when the file gives no picture.
Status<ImagingError> LoadPictureIntoGraphic(const std::string& fileName, QImage& graphic,
                                            PictureLoadContext& context);

}  // namespace orvane
