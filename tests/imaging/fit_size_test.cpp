/*
 * Table checks of FitSize for each FitMode, and of ChooseDecodeReduction for a 96 x 72 target.
 */
#include "imaging/fit_size.h"

#include <gtest/gtest.h>

#include "imaging/decode_reduction.h"

namespace orvane {
namespace {

// 3000 x 4000 inside 96 x 72 gives 72 * 3 / 4 = 54 wide; Width and Height each match one side
// only, and Actual ignores the box.
TEST(FitSize, FitsByModeRoundingToNearest) {
  const struct {
    FitMode mode;
    std::int32_t w, h, boxW, boxH;
    PictureSize expected;
  } cases[] = {
      {FitMode::kInside, 4000, 3000, 96, 72, {96, 72}},
      {FitMode::kInside, 3000, 4000, 96, 72, {54, 72}},
      {FitMode::kInside, 1000, 333, 100, 100, {100, 33}},
      {FitMode::kInside, 1000, 335, 100, 100, {100, 34}},  // 33.5 rounds up
      {FitMode::kWidth, 200, 100, 50, 10, {50, 25}},
      {FitMode::kHeight, 200, 100, 50, 10, {20, 10}},
      {FitMode::kActual, 200, 100, 50, 10, {200, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitSize(c.mode, c.w, c.h, c.boxW, c.boxH), c.expected) << c.w << "x" << c.h;
  }
}

// 1000 x 4 into 100 wide gives a height of 0.4, which rounds to 0 and is raised to 2; an exact 1
// stays 1.
TEST(FitSize, SideBelowOneBecomesTwo) {
  EXPECT_EQ(FitSize(FitMode::kInside, 1000, 4, 100, 100), (PictureSize{100, 2}));
  EXPECT_EQ(FitSize(FitMode::kInside, 1000, 10, 100, 100), (PictureSize{100, 1}));
  EXPECT_EQ(FitSize(FitMode::kInside, 4, 1000, 100, 100), (PictureSize{2, 100}));
}

// 768 x 576 divided by 8 is exactly 96 x 72, so 8; 767 x 575 falls short at 8 and gets 4; 150 x
// 100 halved is too small, so 1.
TEST(ChooseDecodeReduction, LargestReductionThatStillCoversTheTarget) {
  const struct {
    std::int32_t w, h;
    int expected;
  } cases[] = {{5000, 4000, 8}, {400, 300, 4}, {150, 100, 1}, {4000, 3000, 8}, {768, 576, 8}, {767, 575, 4},
               {200, 150, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDecodeReduction(c.w, c.h, {96, 72}), c.expected) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace orvane
