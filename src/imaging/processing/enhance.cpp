#include "imaging/processing/enhance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/rounding.h"
#include "imaging/processing/depth_rule.h"

namespace orvane {
namespace {

using ToneCurve = std::array<std::uint8_t, 256>;

// Brightness and the channel levels are gamma curves: they lighten or deepen
// the mid-tones while black stays black and white stays white, so neither
// washes the picture out to grey nor clips its highlights. Brightness 75
// halves the exponent; a channel level of 40 halves its channel's.
ToneCurve MakeCurve(int brightness, int contrast, int level) {
  const double exponent = std::pow(2.0, -brightness / 75.0) * std::sqrt(10.0 / level);
  const double spread = (255.0 + contrast) / (255.0 - contrast);
  ToneCurve curve{};
  for (int v = 0; v < 256; ++v) {
    double tone = 255.0 * std::pow(v / 255.0, exponent);
    tone = 127.5 + (tone - 127.5) * spread;
    curve[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::clamp(RoundHalfEven(tone), 0, 255));
  }
  return curve;
}

}  // namespace

ProcessingResult<Bitmap> EnhanceBMP(const Bitmap& bitmap, int brightness, int contrast, int blue, int green, int red,
                                    const PictureArea& area, const CancelToken& cancel) {
  const auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
  if (!inRange(brightness, -150, 150) || !inRange(contrast, -120, 120) || !inRange(blue, 1, 254) ||
      !inRange(green, 1, 254) || !inRange(red, 1, 254))
    return Fail(ProcessingError::kBadArgument);
  const std::array<ToneCurve, 3> curves{MakeCurve(brightness, contrast, blue), MakeCurve(brightness, contrast, green),
                                        MakeCurve(brightness, contrast, red)};
  return ProcessAt24(bitmap, [&](const PackedDib& picture) -> ProcessingResult<PackedDib> {
    const auto rect = ResolveArea(area, picture.width(), picture.height());
    if (!rect) return Fail(ProcessingError::kBadArea);
    PackedDib out = NewDib({}, picture.width(), picture.height(), 24);
    if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
    std::copy(picture.block().begin(), picture.block().end(), out.block().begin());
    for (std::int32_t y = rect->top; y < rect->bottom; ++y) {
      if (cancel.cancelledAt(y - rect->top)) return Fail(ProcessingError::kCancelled);
      std::uint8_t* p = out.row(y) + static_cast<std::size_t>(rect->left) * 3;
      for (std::int32_t x = rect->left; x < rect->right; ++x, p += 3)
        for (std::size_t c = 0; c < 3; ++c) p[c] = curves[c][p[c]];
    }
    return out;
  });
}

}  // namespace orvane
