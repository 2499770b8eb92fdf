#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane {

// Fixed-point filter weights: a set of weights sums to kFilterOne.
inline constexpr int kFilterBits = 14;
inline constexpr std::int32_t kFilterOne = 1 << kFilterBits;

// out[i] = Σ weights[t] × rows[t][i] / kFilterOne, rounded and clamped to
// 0..255, for the first `bytes` bytes of the rows: the vertical pass of the
// separable filters. Weights must lie within ±32767.
void BlendRows(std::span<const std::uint8_t* const> rows, std::span<const std::int32_t> weights, std::size_t bytes,
               std::uint8_t* out);

// The horizontal pass for one pixel: out = Σ weights[t] × pixel t, the
// pixels 3 bytes (blue, green, red) apart from `first` on.
void BlendPixels(const std::uint8_t* first, std::span<const std::int32_t> weights, std::uint8_t* out);

// One weighted sum as BlendRows rounds and clamps it.
inline std::uint8_t FilteredByte(std::int32_t sum) {
  const std::int32_t v = (sum + kFilterOne / 2) >> kFilterBits;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace orvane
