#include "imaging/processing/row_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane {
namespace {

// The vector path must give what the plain weighted sum gives, byte for
// byte, in every lane and for row lengths that leave a tail.
TEST(BlendRows, MatchesTheWeightedSumInEveryLaneIncludingClamping) {
  const struct {
    std::vector<std::int32_t> weights;
  } cases[] = {
      {{kFilterOne}},
      {{kFilterOne / 2, kFilterOne / 2}},
      {{-2000, 10000, 10384}},                  // a negative lobe
      {{-9000, 20000, 20000, -14616}},          // sums below 0 and above 255
      {{100, 200, 300, 400, 500, 600, 14284}},  // an odd number of taps
  };
  for (const auto& c : cases) {
    for (const std::size_t bytes : {std::size_t{5}, std::size_t{16}, std::size_t{37}}) {
      std::vector<std::vector<std::uint8_t>> rows(c.weights.size(), std::vector<std::uint8_t>(bytes));
      std::uint32_t state = 7;
      for (auto& row : rows)
        for (auto& byte : row) byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
      std::vector<const std::uint8_t*> pointers;
      for (const auto& row : rows) pointers.push_back(row.data());
      std::vector<std::uint8_t> out(bytes);
      BlendRows(pointers, c.weights, bytes, out.data());
      for (std::size_t i = 0; i < bytes; ++i) {
        std::int64_t sum = 0;
        for (std::size_t t = 0; t < rows.size(); ++t) sum += std::int64_t{c.weights[t]} * rows[t][i];
        const std::int64_t expected = std::clamp<std::int64_t>((sum + kFilterOne / 2) >> kFilterBits, 0, 255);
        ASSERT_EQ(out[i], expected) << c.weights.size() << " taps, " << bytes << " bytes, byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orvane
