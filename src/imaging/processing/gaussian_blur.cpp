/*
 * Blurs a rectangle of a 24-bit picture with a separable Gaussian in integer weights.
 * GaussianWeights builds one kernel. A horizontal pass blurs the area's columns of every row the
 * vertical pass will read into a band. A vertical pass then blends band rows into a full copy of
 * the picture, so pixels outside the area keep their bytes.
 */
#include "imaging/processing/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/processing/row_blend.h"

namespace orvane {
namespace {

// Weights for offsets -radius..radius summing to exactly kFilterOne.
std::vector<std::int32_t> GaussianWeights(double sigma) {
  // A sigma of 1 gives radius 3 and seven weights; a tiny sigma still gets radius 1.
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<double> real(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0;
  for (int k = -radius; k <= radius; ++k)
    sum += real[static_cast<std::size_t>(k + radius)] = std::exp(-k * k / (2 * sigma * sigma));
  std::vector<std::int32_t> weights(real.size());
  std::int32_t total = 0;
  for (std::size_t i = 0; i < real.size(); ++i)
    total += weights[i] = static_cast<int>(std::lround(real[i] / sum * kFilterOne));
  // Rounding leaves the sum a little off; the centre weight takes the difference so the weights
  // total exactly kFilterOne.
  weights[static_cast<std::size_t>(radius)] += kFilterOne - total;
  return weights;
}

}  // namespace

ProcessingResult<PackedDib> GaussianBlur(const PackedDib& picture24, double sigma, const PixelRect& area,
                                         const CancelToken& cancel) {
  const std::int32_t width = picture24.width(), height = picture24.height();
  PackedDib out = NewDib({}, width, height, 24);
  if (out.empty()) return Fail(ProcessingError::kOutOfMemory);
  std::memcpy(out.bits(), picture24.bits(), picture24.stride() * static_cast<std::size_t>(height));
  const std::vector<std::int32_t> weights = GaussianWeights(sigma);
  const int radius = static_cast<int>(weights.size() / 2);

  // Horizontal pass over the rows the vertical pass reads, into a band
  // covering the area's columns.
  const std::int32_t top = std::max(0, area.top - radius), bottom = std::min(height, area.bottom + radius);
  const std::size_t bandBytes = static_cast<std::size_t>(area.width()) * 3;
  // The band spans up to radius rows above and below the area, cut at the picture's top and
  // bottom.
  std::vector<std::uint8_t> band(bandBytes * static_cast<std::size_t>(bottom - top));
  // Each row's stretch with the edge pixels repeated `radius` times beyond the picture.
  std::vector<std::uint8_t> padded((static_cast<std::size_t>(area.width()) + 2 * radius) * 3);
  for (std::int32_t y = top; y < bottom; ++y) {
    if (cancel.cancelledAt(y - top)) return Fail(ProcessingError::kCancelled);
    const std::uint8_t* in = picture24.row(y);
    for (std::int32_t i = 0; i < area.width() + 2 * radius; ++i) {
      // Clamping to the picture's columns repeats the edge pixel for columns past either side.
      const std::int32_t x = std::clamp(area.left - radius + i, 0, width - 1);
      std::memcpy(padded.data() + static_cast<std::size_t>(i) * 3, in + static_cast<std::size_t>(x) * 3, 3);
    }
    std::uint8_t* to = band.data() + bandBytes * static_cast<std::size_t>(y - top);
    for (std::int32_t x = 0; x < area.width(); ++x, to += 3)
      BlendPixels(padded.data() + static_cast<std::size_t>(x) * 3, weights, to);
  }
  std::vector<const std::uint8_t*> lines(weights.size());
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    if (cancel.cancelledAt(y - area.top)) return Fail(ProcessingError::kCancelled);
    for (int k = -radius; k <= radius; ++k) {
      // Rows past the picture clamp to the band's first or last row, which is then the picture's
      // edge row; inside the picture the band always reaches y + k.
      const std::int32_t from = std::clamp(y + k, top, bottom - 1);
      lines[static_cast<std::size_t>(k + radius)] = band.data() + bandBytes * static_cast<std::size_t>(from - top);
    }
    BlendRows(lines, weights, bandBytes, out.row(y) + static_cast<std::size_t>(area.left) * 3);
  }
  return out;
}

}  // namespace orvane
