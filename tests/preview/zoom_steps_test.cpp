#include <gtest/gtest.h>

#include "preview/zoom_steps.h"

namespace orvane {
namespace {

TEST(ZoomSteps, NonLinearStepsGrowWithTheZoom) {
  PreviewViewState view;
  EXPECT_DOUBLE_EQ(ZoomStep(view), 0.1265);
  view.ZoomFactor = 5.0;
  EXPECT_DOUBLE_EQ(ZoomStep(view), 0.2025);
  view.ZoomFactor = 10.0;
  EXPECT_DOUBLE_EQ(ZoomStep(view), 0.68);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 10.0);  // non-linear steps leave the zoom alone
}

TEST(ZoomSteps, ZoomingInFromOneFollowsTheNonLinearSequence) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kAuto;
  const double expected[] = {1.1265, 1.2534, 1.3808, 1.5088};
  for (double zoom : expected) {
    StepZoomIn(view);
    EXPECT_NEAR(view.ZoomFactor, zoom, 5e-5);
  }
  EXPECT_EQ(view.FitMode, PreviewFit::kNone);
  for (int step = 5; step < 50; ++step) StepZoomIn(view);
  EXPECT_NEAR(view.ZoomFactor, 19.06, 0.01);
  StepZoomIn(view);  // the 50th step ends past 20 ...
  EXPECT_NEAR(view.ZoomFactor, 22.84, 0.01);
  const double top = view.ZoomFactor;
  StepZoomIn(view);  // ... and no step follows it
  EXPECT_DOUBLE_EQ(view.ZoomFactor, top);
}

TEST(ZoomSteps, ZoomingOutMayPassAQuarterOnceThenStopsThere) {
  PreviewViewState view;
  view.ZoomFactor = 0.3;
  StepZoomOut(view);
  EXPECT_NEAR(view.ZoomFactor, 0.3 - (0.027 + 0.09 + 0.3) / 2000 - 0.125, 1e-12);
  EXPECT_LT(view.ZoomFactor, 0.25);
  StepZoomOut(view);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 0.25);
  StepZoomOut(view);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 0.25);
}

TEST(ZoomSteps, LinearStepsKeepToTheHalfGrid) {
  struct Case {
    double zoom;
    double afterIn;
    double afterOut;
  };
  const Case cases[] = {
      {1.0, 1.5, 0.5},   // 1.5 is off the whole grid: the zoom rounds to 1 first
      {1.5, 2.0, 1.0},   // 2.0 is whole: no rounding
      {1.3, 1.5, 0.5},   // rounded to 1
      {1.8, 2.5, 1.5},   // rounded to 2
      {0.3, 0.8, 0.25},  // 0.8 is below 1: no rounding; out would end below 0
      {0.5, 1.0, 0.25},  // out would end at 0
      {0.8, 1.5, 0.5},   // 1.3 rounds to 1
  };
  for (const Case& c : cases) {
    PreviewViewState in, out;
    in.LinearZoom = out.LinearZoom = true;
    in.ZoomFactor = out.ZoomFactor = c.zoom;
    StepZoomIn(in);
    StepZoomOut(out);
    EXPECT_DOUBLE_EQ(in.ZoomFactor, c.afterIn) << c.zoom;
    EXPECT_DOUBLE_EQ(out.ZoomFactor, c.afterOut) << c.zoom;
  }
}

}  // namespace
}  // namespace orvane
