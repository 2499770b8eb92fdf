/*
 * Rotates a picture by any finite angle with fixed-point bilinear sampling. ILRotateBMP rejects
 * non-finite angles and turns the angle into a cosine and sine with TurnOf. Inside ProcessAt24 it
 * either turns the whole picture onto a canvas sized to hold it (TurnWhole) or turns a resolved
 * area in place over a 24-bit copy. Both paths end in TurnInto, which maps each target pixel
 * centre back into the source, blends four neighbours and reads the background outside the source
 * rectangle.
 */
#include "imaging/processing/free_rotation.h"

#include <cmath>
#include <numbers>

#include "imaging/processing/depth_rule.h"
#include "imaging/processing/depth_widening.h"

namespace orvane {
namespace {

// Positions carry 16 fraction bits (kOne is 65536), and only the top 8 of them become blend
// weights.
constexpr int kFraction = 16;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

struct Turn {
  double cosine = 1;
  double sine = 0;
};

// Quarter turns are exact so that they move pixels without blending them.
Turn TurnOf(double degrees) {
  // fmod keeps the sign, so -90 gives -90 and is lifted to 270, and 450 gives 90; the exact
  // comparisons then catch every quarter turn.
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  if (a == 0) return {1, 0};
  if (a == 90) return {0, 1};
  if (a == 180) return {-1, 0};
  if (a == 270) return {0, -1};
  const double radians = a * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

// Draws `from` of the source turned about its centre into `to` of the
// target, centre on centre. Samples outside `from` read the background, so
// the turned picture's edges blend smoothly into it. False when cancelled.
bool TurnInto(const PackedDib& source, const PixelRect& from, PackedDib& target, const PixelRect& to, Turn turn,
              RgbQuad background, const CancelToken& cancel) {
  const std::uint8_t outside[3] = {background.blue, background.green, background.red};
  const auto pixel = [&](std::int64_t x, std::int64_t y) -> const std::uint8_t* {
    if (x < from.left || x >= from.right || y < from.top || y >= from.bottom) return outside;
    return source.row(static_cast<std::int32_t>(y)) + x * 3;
  };
  const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
  // Source position of a target pixel centre, in pixel-index units.
  const double fromX = from.left + from.width() / 2.0 - 0.5, fromY = from.top + from.height() / 2.0 - 0.5;
  const double toX = to.left + to.width() / 2.0 - 0.5, toY = to.top + to.height() / 2.0 - 0.5;
  for (std::int32_t y = to.top; y < to.bottom; ++y) {
    if (cancel.cancelledAt(y - to.top)) return false;
    const double dy = y - toY;
    std::uint8_t* out = target.row(y) + static_cast<std::size_t>(to.left) * 3;
    for (std::int32_t x = to.left; x < to.right; ++x, out += 3) {
      const double dx = x - toX;
      // Each offset (dx, dy) from the target centre is turned and added to the source centre, so
      // the source is sampled backwards and every target pixel is written once.
      const std::int64_t sx = fixed(fromX + dx * turn.cosine - dy * turn.sine);
      const std::int64_t sy = fixed(fromY + dx * turn.sine + dy * turn.cosine);
      // Right shifts on signed values floor, so a position of -0.25 gives x0 = -1 and fx = 192,
      // three quarters toward pixel 0 with the background on the other side.
      const std::int64_t x0 = sx >> kFraction, y0 = sy >> kFraction;
      const int fx = static_cast<int>((sx >> (kFraction - 8)) & 255),
                fy = static_cast<int>((sy >> (kFraction - 8)) & 255);
      const std::uint8_t* p00 = pixel(x0, y0);
      const std::uint8_t* p01 = pixel(x0 + 1, y0);
      const std::uint8_t* p10 = pixel(x0, y0 + 1);
      const std::uint8_t* p11 = pixel(x0 + 1, y0 + 1);
      for (int c = 0; c < 3; ++c) {
        const int upper = p00[c] * (256 - fx) + p01[c] * fx;
        const int lower = p10[c] * (256 - fx) + p11[c] * fx;
        // The four weights sum to 65536, and adding 32768 rounds: halfway between 0 and 255 (fx
        // 128, fy 0) gives (255 × 128 × 256 + 32768) >> 16 = 128.
        out[c] = static_cast<std::uint8_t>((upper * (256 - fy) + lower * fy + 32768) >> 16);
      }
    }
  }
  return true;
}

ProcessingResult<PackedDib> TurnWhole(const PackedDib& picture, Turn turn, RgbQuad background,
                                      const CancelToken& cancel) {
  const double w = picture.width(), h = picture.height();
  const auto extent = [](double v) { return static_cast<std::int32_t>(std::max(1.0, std::ceil(v - 1e-6))); };
  // A 100×50 picture at 90 degrees gives 50×100; at 45 degrees each side is 150 × 0.7071 ≈ 106.07,
  // rounded up to 107.
  const std::int32_t width = extent(std::fabs(w * turn.cosine) + std::fabs(h * turn.sine));
  const std::int32_t height = extent(std::fabs(w * turn.sine) + std::fabs(h * turn.cosine));
  PackedDib out = NewDib({}, width, height, 24);
  if (out.empty()) return Fail(ProcessingError::kBadSize);
  if (!TurnInto(picture, {0, 0, picture.width(), picture.height()}, out, {0, 0, width, height}, turn, background,
                cancel))
    return Fail(ProcessingError::kCancelled);
  return out;
}

}  // namespace

ProcessingResult<Bitmap> ILRotateBMP(const Bitmap& bitmap, double angle, const PictureArea& area, RgbQuad background,
                                     const CancelToken& cancel) {
  if (!std::isfinite(angle)) return Fail(ProcessingError::kBadArgument);
  const Turn turn = TurnOf(angle);
  if (bitmap.bitsPerPixel() == 1) background = RgbQuad{255, 255, 255, 0};
  return ProcessAt24(bitmap, [&](const PackedDib& picture) -> ProcessingResult<PackedDib> {
    const auto rect = ResolveArea(area, picture.width(), picture.height());
    if (!rect) return Fail(ProcessingError::kBadArea);
    // Only an area with no width or height gets a new canvas; any other area keeps the picture's
    // size, even when it covers all of it.
    if (area.width == 0 || area.height == 0) return TurnWhole(picture, turn, background, cancel);
    auto out = DibToBgr24(picture);
    // Samples come from the unchanged `picture`, so writes into the copy never feed back into
    // reads; a failed copy is returned as it is.
    if (out && !TurnInto(picture, *rect, *out, *rect, turn, background, cancel))
      return Fail(ProcessingError::kCancelled);
    return out;
  });
}

}  // namespace orvane
