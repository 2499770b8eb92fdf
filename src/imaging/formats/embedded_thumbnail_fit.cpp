/*
 * Decides whether a picture's embedded thumbnail can stand in for decoding the full picture. It
 * can when it is large enough for the target, and the stricter test also requires the same shape.
 */
#include "imaging/formats/embedded_thumbnail_fit.h"

#include <cstdlib>

namespace orvane {

bool EmbeddedThumbnailCovers(std::int32_t thumbWidth, std::int32_t thumbHeight, std::int32_t fullWidth,
                             std::int32_t fullHeight, PictureSize target) {
  // A zero or negative side on either picture never covers.
  if (thumbWidth <= 0 || thumbHeight <= 0 || fullWidth <= 0 || fullHeight <= 0) return false;
  const PictureSize fitted = FitSize(FitMode::kInside, fullWidth, fullHeight, target.width, target.height);
  return thumbWidth >= fitted.width && thumbHeight >= fitted.height;
}

bool EmbeddedThumbnailServes(std::int32_t thumbWidth, std::int32_t thumbHeight, std::int32_t fullWidth,
                             std::int32_t fullHeight, PictureSize target) {
  if (!EmbeddedThumbnailCovers(thumbWidth, thumbHeight, fullWidth, fullHeight, target)) return false;
  // Same shape within one pixel of the thumbnail's rounding: 160 x 120 for 4000 x 3000, not for 4000 x 2250.
  const std::int64_t cross = std::llabs(std::int64_t{thumbWidth} * fullHeight - std::int64_t{thumbHeight} * fullWidth);
  // Cross-multiplying moves by fullHeight for each pixel of thumbnail width and by fullWidth for
  // each pixel of height, so the longer full side allows one pixel of rounding. For 4000 x 2250,
  // |160·2250 − 120·4000| = 120000, well over 4000.
  const std::int64_t slack = std::int64_t{fullWidth} > fullHeight ? fullWidth : fullHeight;
  return cross <= slack;
}

}  // namespace orvane
