#pragma once

#include <functional>
#include <span>

#include "common/result.h"
#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_readers.h"

namespace orvane {

// What the loader asks of the readers of today's formats: the whole picture,
// or one that still covers `target` once fitted into it (a thumbnail or a box).
struct PictureRequest {
  bool fullSize = true;
  PictureSize target{96, 72};
  ImageLimits limits;
  // The program's JPEG decoder, for the previews cameras store in RAW files.
  std::function<Result<PackedDib, ImagingError>(std::span<const std::uint8_t>, const ImageLimits&)> decodeJpeg;
};

// A reader's picture, upright and in sRGB. A reduced load the codec could not
// decode small enough is marked to be shrunk towards the target afterwards.
struct ModernPicture : ReadPicture {
  bool shrink = false;
};
using ModernReadResult = Result<ModernPicture, ImagingError>;

}  // namespace orvane
