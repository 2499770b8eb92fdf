#pragma once

#include <cstdint>

#include "imaging/fit_size.h"

namespace orvane {

// Whether a small picture stored beside a full one (a HEIF thumbnail, a RAW
// preview) is at least as large as the full picture fitted into `target`.
bool EmbeddedThumbnailCovers(std::int32_t thumbWidth, std::int32_t thumbHeight, std::int32_t fullWidth,
                             std::int32_t fullHeight, PictureSize target);

// The same, and it has the full picture's shape, so it carries no bars
// (EXIF thumbnails are 160 x 120 whatever the picture's shape).
bool EmbeddedThumbnailServes(std::int32_t thumbWidth, std::int32_t thumbHeight, std::int32_t fullWidth,
                             std::int32_t fullHeight, PictureSize target);

}  // namespace orvane
