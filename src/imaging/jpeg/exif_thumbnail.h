#pragma once

#include <optional>
#include <string>

#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/jpeg/jpeg_decoder.h"
#include "imaging/packed_dib.h"

namespace orvane {

// The small picture a camera stores in a JPEG's EXIF block, upright.
struct ExifThumbnail {
  PackedDib dib;              // 24 bits
  JpegParameters parameters;  // of the full picture, as stored in the file
};

// The EXIF thumbnail of a JPEG file when it can stand in for the picture at
// `target`: at least the picture's fitted size and of its shape, so that it
// carries no bars. Nothing otherwise, or when the file has none.
std::optional<ExifThumbnail> ReadServingExifThumbnail(const std::string& path, PictureSize target,
                                                      const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
