#pragma once

#include <string>

#include "common/result.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_load_context.h"

namespace orvane {

// Turns a picture file into a 24-bit picture shown upright. The reader is
// chosen by the extension, or for other extensions by the contents; a file
// named like a JPEG that is not one is tried once more by its contents.
// With `FullSize` the picture comes at full size; without it JPEG, BMP and
// TIFF may come reduced towards the context's ThumbTarget.
//
// Records the file's type, size and depth through the context's sink and
// sets the context's last-picture values. A failure is the reader's own
// reason (a size limit is kTooLarge, damage kCorrupt or kTooShort); the
// context's LastFailureShown says whether the user is told about it.
Result<PackedDib, ImagingError> LoadPictureDib(const std::string& fileName, bool FullSize,
                                               PictureLoadContext& context);

}  // namespace orvane
