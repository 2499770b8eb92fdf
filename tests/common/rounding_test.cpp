/*
 * Checks RoundHalfEven, which rounds a double to int32 with ties going to the even integer, and
 * MulDiv, which computes a times b over c rounded to nearest with ties away from zero, giving -1
 * when c is 0 or the result does not fit.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane {
namespace {

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2},
               {2.5001, 3}, {67.5, 68}, {52.5, 52}, {1e12, std::numeric_limits<std::int32_t>::max()}};
  // 67.5 goes up to 68 and 52.5 down to 52, each to its even neighbour; 1e12 does not fit and
  // yields the largest int32.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(MulDiv, RoundsToNearestWithA64BitIntermediate) {
  const struct {
    std::int32_t a, b, c, out;
  } cases[] = {
      {5, 1, 2, 3},          // 2.5 rounds away from zero
      {-5, 1, 2, -3},
      {7, 1, 3, 2},
      {3000, 96, 4000, 72},
      {100000, 100000, 100000, 100000},  // product exceeds 32 bits
      {1, 1, 0, -1},                     // no denominator
      {2000000000, 4, 1, -1},            // result does not fit
      {4, -3, 2, -6},
  };
  // 100000 times 100000 is 10^10, above 32 bits, so the product needs 64 bits before dividing back
  // to 100000; 2000000000 times 4 is 8 x 10^9, too large for the result.
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.out) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
}  // namespace orvane
