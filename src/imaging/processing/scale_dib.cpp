#include "imaging/processing/scale_dib.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "imaging/processing/depth_rule.h"
#include "imaging/processing/row_blend.h"

namespace orvane {
namespace {

constexpr double kLobes = 3.0;
constexpr int kSamplesPerUnit = 1024;

// The Lanczos window sampled once; weights come from it by interpolation,
// which costs far less than the sines for every tap of every thumbnail.
class LanczosTable {
 public:
  LanczosTable() {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      const double px = std::numbers::pi * static_cast<double>(i) / kSamplesPerUnit;
      samples_[i] = i == 0 ? 1.0 : kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
    }
    samples_.back() = 0.0;
  }
  double operator()(double x) const {
    const double at = std::fabs(x) * kSamplesPerUnit;
    if (at >= kLobes * kSamplesPerUnit) return 0.0;
    const auto i = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(i);
    return samples_[i] + (samples_[i + 1] - samples_[i]) * f;
  }

 private:
  std::array<double, static_cast<std::size_t>(kLobes* kSamplesPerUnit) + 1> samples_{};
};

double Lanczos(double x) {
  static const LanczosTable table;
  return table(x);
}

// For every target pixel along one axis: the first source pixel it reads and
// fixed-point weights that sum to exactly kFilterOne, so a flat colour stays
// exactly that colour, at the edges too (taps past an edge are dropped and
// the rest renormalised).
struct AxisWeights {
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> count;
  std::vector<std::int32_t> weights;  // `taps` per target pixel
  std::int32_t taps = 0;

  const std::int32_t* of(std::int32_t i) const { return weights.data() + static_cast<std::size_t>(i) * taps; }
};

AxisWeights MakeAxisWeights(std::int32_t sourceSize, std::int32_t targetSize) {
  const double scale = static_cast<double>(sourceSize) / targetSize;
  const double stretch = std::max(1.0, scale);
  const double support = kLobes * stretch;
  AxisWeights axis;
  axis.taps = static_cast<std::int32_t>(std::ceil(2 * support)) + 2;
  axis.first.resize(static_cast<std::size_t>(targetSize));
  axis.count.resize(static_cast<std::size_t>(targetSize));
  axis.weights.assign(static_cast<std::size_t>(targetSize) * axis.taps, 0);
  std::vector<double> real(static_cast<std::size_t>(axis.taps));
  for (std::int32_t i = 0; i < targetSize; ++i) {
    const double centre = (i + 0.5) * scale;
    const auto low = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(centre - support)));
    const auto high = std::min<std::int32_t>(sourceSize - 1, static_cast<std::int32_t>(std::ceil(centre + support)));
    const std::int32_t n = std::min(high - low + 1, axis.taps);
    double sum = 0;
    for (std::int32_t t = 0; t < n; ++t) {
      real[static_cast<std::size_t>(t)] = Lanczos((low + t + 0.5 - centre) / stretch);
      sum += real[static_cast<std::size_t>(t)];
    }
    std::int32_t* w = axis.weights.data() + static_cast<std::size_t>(i) * axis.taps;
    std::int32_t total = 0, biggest = 0;
    for (std::int32_t t = 0; t < n; ++t) {
      w[t] = static_cast<std::int32_t>(std::lround(real[static_cast<std::size_t>(t)] / sum * kFilterOne));
      total += w[t];
      if (w[t] > w[biggest]) biggest = t;
    }
    w[biggest] += kFilterOne - total;
    // Zero taps at either end cost time and read nothing.
    std::int32_t begin = 0, end = n;
    while (begin < end - 1 && w[begin] == 0) ++begin;
    while (end - 1 > begin && w[end - 1] == 0) --end;
    if (begin > 0) std::copy(w + begin, w + end, w);
    std::fill(w + (end - begin), w + axis.taps, 0);
    axis.first[static_cast<std::size_t>(i)] = low + begin;
    axis.count[static_cast<std::size_t>(i)] = end - begin;
  }
  return axis;
}

ProcessingResult<PackedDib> Resample(const PackedDib& source, std::int32_t width, std::int32_t height) {
  const std::int32_t sourceWidth = source.width();
  PackedDib target = NewDib({}, width, height, 24);
  if (target.empty()) return Fail(ProcessingError::kBadSize);
  const AxisWeights columns = MakeAxisWeights(sourceWidth, width);
  const AxisWeights rows = MakeAxisWeights(source.height(), height);

  // Rows first: the vertical pass runs along whole rows and vectorises, so
  // the costly wide filter is cheap; the horizontal pass then runs on the
  // few target rows only.
  const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth) * 3;
  std::vector<std::uint8_t> between(rowBytes);
  std::vector<const std::uint8_t*> lines(static_cast<std::size_t>(rows.taps));
  for (std::int32_t y = 0; y < height; ++y) {
    const auto count = static_cast<std::size_t>(rows.count[static_cast<std::size_t>(y)]);
    for (std::size_t t = 0; t < count; ++t)
      lines[t] = source.row(rows.first[static_cast<std::size_t>(y)] + static_cast<std::int32_t>(t));
    BlendRows({lines.data(), count}, {rows.of(y), count}, rowBytes, between.data());

    std::uint8_t* out = target.row(y);
    for (std::int32_t x = 0; x < width; ++x, out += 3) {
      const auto column = static_cast<std::size_t>(x);
      BlendPixels(between.data() + static_cast<std::size_t>(columns.first[column]) * 3,
                  {columns.of(x), static_cast<std::size_t>(columns.count[column])}, out);
    }
  }
  return target;
}

}  // namespace

ProcessingResult<PackedDib> ScaleDib(const PackedDib& dib, std::int32_t width, std::int32_t height, int bits) {
  if (width <= 0 || height <= 0) return Fail(ProcessingError::kBadSize);
  return ProcessAt24(dib, bits == 24, [&](const PackedDib& picture) { return Resample(picture, width, height); });
}

}  // namespace orvane
