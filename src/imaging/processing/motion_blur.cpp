/*
 * Blurs a picture along rows or columns with repeated running box averages. MotionBMP checks its
 * settings and works out each pass's half-width. Inside ProcessAt24 it alternates between two
 * 24-bit copies: each BoxPass reads one and writes the other along the area's rows or columns.
 * Both copies start as the picture, so pixels outside the area stay as they were.
 */
#include "imaging/processing/motion_blur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "imaging/processing/depth_rule.h"
#include "imaging/processing/depth_widening.h"

namespace orvane {
namespace {

// One line of pixels (3 bytes each, `step` bytes apart).
struct Line {
  const std::uint8_t* first;
  std::ptrdiff_t step;
  std::int32_t length;

  const std::uint8_t* at(std::int32_t i) const { return first + std::clamp(i, 0, length - 1) * step; }
};

// Running box average of 2 × half + 1 pixels over positions [from, to) of a
// line; the line's ends repeat beyond it.
void BoxAlongLine(const Line& in, std::int32_t from, std::int32_t to, std::int32_t half, std::uint8_t* out,
                  std::ptrdiff_t outStep) {
  const int count = 2 * half + 1;
  int sum[3] = {0, 0, 0};
  // The sum starts as the window centred on `from`; each step then adds the pixel entering and
  // drops the one leaving.
  for (std::int32_t k = from - half; k <= from + half; ++k)
    for (int c = 0; c < 3; ++c) sum[c] += in.at(k)[c];
  for (std::int32_t i = from; i < to; ++i, out += outStep) {
    // Adding count / 2 rounds to nearest.
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    const std::uint8_t* leaving = in.at(i - half);
    const std::uint8_t* entering = in.at(i + half + 1);
    for (int c = 0; c < 3; ++c) sum[c] += entering[c] - leaving[c];
  }
}

// False when cancelled; a vertical pass looks between bands of columns.
bool BoxPass(const PackedDib& in, PackedDib& out, const PixelRect& rect, bool vertical, std::int32_t half,
             const CancelToken& cancel) {
  // This is the signed distance between consecutive rows, so one step down a column works
  // whichever order rows are stored in; a one-row picture never steps.
  const std::ptrdiff_t down = in.height() > 1 ? in.row(1) - in.row(0) : 0;
  const std::ptrdiff_t outDown = out.height() > 1 ? out.row(1) - out.row(0) : 0;
  if (!vertical) {
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
      if (cancel.cancelledAt(y - rect.top)) return false;
      BoxAlongLine({in.row(y), 3, in.width()}, rect.left, rect.right, half,
                   out.row(y) + static_cast<std::ptrdiff_t>(rect.left) * 3, 3);
    }
  } else {
    for (std::int32_t x = rect.left; x < rect.right; ++x) {
      if (cancel.cancelledAt(x - rect.left)) return false;
      BoxAlongLine({in.row(0) + static_cast<std::ptrdiff_t>(x) * 3, down, in.height()}, rect.top, rect.bottom, half,
                   out.row(rect.top) + static_cast<std::ptrdiff_t>(x) * 3, outDown);
    }
  }
  return true;
}

}  // namespace

ProcessingResult<Bitmap> MotionBMP(const Bitmap& bitmap, int amount, int angle, int passes, const PictureArea& area,
                                   const CancelToken& cancel) {
  // Brings negative angles into 0..359, so -90 becomes 270.
  const int direction = ((angle % 360) + 360) % 360;
  if (amount < 0 || amount > 90 || passes < 1 || passes > 8 || direction % 90 != 0)
    return Fail(ProcessingError::kBadArgument);
  const bool vertical = direction == 90 || direction == 270;
  // An amount of 30 in 3 passes gives half 33 / 6 = 5, an 11-pixel box each pass; an amount of 2
  // in 8 passes gives 0, and the picture is returned unchanged.
  const std::int32_t half = (amount + passes) / (2 * passes);
  return ProcessAt24(bitmap, [&](const PackedDib& picture) -> ProcessingResult<PackedDib> {
    const auto rect = ResolveArea(area, picture.width(), picture.height());
    if (!rect) return Fail(ProcessingError::kBadArea);
    auto current = DibToBgr24(picture);
    if (!current || half == 0) return current;
    auto next = DibToBgr24(picture);
    if (!next) return next;
    for (int pass = 0; pass < passes; ++pass) {
      if (!BoxPass(*current, *next, *rect, vertical, half, cancel)) return Fail(ProcessingError::kCancelled);
      // After the swap `current` holds this pass's output, which is the input of the next pass.
      std::swap(*current, *next);
    }
    return current;
  });
}

}  // namespace orvane
