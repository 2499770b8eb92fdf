/*
 * Sharpens or softens a 24-bit picture inside an area. Both entry points hand the work to
 * ProcessAt24 as a lambda and resolve the area against the picture's size, failing with kBadArea
 * when it cannot be resolved. Better turns strength into an unsharp-mask amount in 256ths with a
 * 0.7 radius; BetterBMP sharpens with radius 1.0 for positive values and blurs for negative ones.
 */
#include "imaging/processing/sharpen.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/processing/depth_rule.h"
#include "imaging/processing/gaussian_blur.h"

namespace orvane {
namespace {

// Thumbnails have little detail per pixel: a tight radius sharpens edges
// without haloes.
constexpr double kThumbnailRadius = 0.7;
// The enhancement panel's radius, wider than the thumbnails'.
constexpr double kPanelRadius = 1.0;

// picture + amount × (picture − blurred) inside the area, amount in 256ths.
ProcessingResult<PackedDib> UnsharpMask(const PackedDib& picture, const PixelRect& area, double sigma, int amount,
                                        const CancelToken& cancel = {}) {
  // The mask is applied in place on the blurred copy, so one buffer serves as blur and result.
  auto blurred = GaussianBlur(picture, sigma, area, cancel);
  if (!blurred) return blurred;
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    // Cancellation is checked once per row, counted from the area's top.
    if (cancel.cancelledAt(y - area.top)) return Fail(ProcessingError::kCancelled);
    const std::uint8_t* in = picture.row(y) + static_cast<std::size_t>(area.left) * 3;
    std::uint8_t* out = blurred->row(y) + static_cast<std::size_t>(area.left) * 3;
    for (std::int32_t i = 0; i < area.width() * 3; ++i) {
      // Detail is signed: in 200 and blur 180 with amount 128 give (20 × 128 + 128) >> 8 = 10, so
      // 210; in a flat part detail is 0 and (0 + 128) >> 8 = 0 leaves the byte unchanged.
      const int detail = in[i] - out[i];
      out[i] = static_cast<std::uint8_t>(std::clamp(in[i] + ((detail * amount + 128) >> 8), 0, 255));
    }
  }
  return blurred;
}

}  // namespace

ProcessingResult<PackedDib> Better(const PackedDib& dib, int strength, const PictureArea& area) {
  if (strength < 0 || strength > 20) return Fail(ProcessingError::kBadArgument);
  return ProcessAt24(dib, false, [&](const PackedDib& picture) -> ProcessingResult<PackedDib> {
    const auto rect = ResolveArea(area, picture.width(), picture.height());
    if (!rect) return Fail(ProcessingError::kBadArea);
    // Strength 5 gives 5 × 256 / 10 = 128, adding back half the detail; 0 gives amount 0.
    return UnsharpMask(picture, *rect, kThumbnailRadius, strength * 256 / 10);
  });
}

ProcessingResult<Bitmap> BetterBMP(const Bitmap& bitmap, int sharpness, const PictureArea& area,
                                   const CancelToken& cancel) {
  if (sharpness < -9 || sharpness > 9) return Fail(ProcessingError::kBadArgument);
  return ProcessAt24(bitmap, [&](const PackedDib& picture) -> ProcessingResult<PackedDib> {
    const auto rect = ResolveArea(area, picture.width(), picture.height());
    if (!rect) return Fail(ProcessingError::kBadArea);
    // Sharpness -1 gives sigma 0.65, -9 gives 0.4 + 2.25 = 2.65.
    if (sharpness < 0) return GaussianBlur(picture, 0.4 + 0.25 * -sharpness, *rect, cancel);
    // Sharpness 9 gives amount 360, about 1.4 times the detail.
    return UnsharpMask(picture, *rect, kPanelRadius, sharpness * 40, cancel);
  });
}

}  // namespace orvane
