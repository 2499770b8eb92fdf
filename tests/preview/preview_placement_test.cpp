#include <gtest/gtest.h>

#include "preview/preview_placement.h"

namespace orvane {
namespace {

PreviewPlacement Draw(PreviewViewState& view, PictureSize picture, int paneWidth, int paneHeight) {
  const PreviewBox box{view.PanX + view.DragX, view.PanY + view.DragY, paneWidth, paneHeight};
  return PlacePreview(view, box, picture, picture, 1.0);
}

TEST(PreviewPlacement, FitAutoCentresAFourByThreePhotoInAWidePane) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kAuto;
  const PreviewPlacement placed = Draw(view, {4000, 3000}, 800, 500);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 667.0 / 4000);
  EXPECT_EQ(placed.scaledWidth, 667);
  EXPECT_EQ(placed.scaledHeight, 500);
  EXPECT_EQ(placed.x, 66);  // (800 - 667) / 2 = 66.5, a tie rounded to even
  EXPECT_EQ(placed.y, 0);
  EXPECT_EQ(view.PictureOriginX, 66);
  EXPECT_EQ(view.ScaledWidth, 667);
}

TEST(PreviewPlacement, DrawsOnePixelMoreThanThePictureScaled) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kNone;
  const PreviewPlacement placed = Draw(view, {100, 100}, 300, 200);
  EXPECT_EQ(placed.scaledWidth, 101);
  EXPECT_EQ(placed.scaledHeight, 101);
  EXPECT_EQ(placed.x, 100);  // (300 - 101) / 2 = 99.5 rounds to even
  EXPECT_EQ(placed.y, 50);   // 49.5 rounds to even
}

TEST(PreviewPlacement, FitModesMeasureTheirSide) {
  struct Case {
    PreviewFit fit;
    PictureSize picture;
    double zoom;
  };
  const Case cases[] = {
      {PreviewFit::kAuto, {1000, 4000}, 0.125},  // the height decides: 125 x 500
      {PreviewFit::kWidth, {1000, 4000}, 0.8},
      {PreviewFit::kHeight, {1000, 4000}, 0.125},
      {PreviewFit::kWidth, {200, 100}, 4.0},  // small pictures are enlarged
  };
  for (const Case& c : cases) {
    PreviewViewState view;
    view.FitMode = c.fit;
    Draw(view, c.picture, 800, 500);
    EXPECT_DOUBLE_EQ(view.ZoomFactor, c.zoom) << static_cast<int>(c.fit);
  }
}

// Along each axis: a larger picture never uncovers the pane, an equal one
// sits at 0, a smaller one is centred whatever the pan says.
TEST(PreviewPlacement, ClampsLargePicturesAndCentresSmallOnes) {
  struct Case {
    int pan;
    int pictureWidth;
    int expectedX;
  };
  const Case cases[] = {
      {40, 999, 0},        // dragged right past the left edge
      {-5000, 999, -200},  // past the right edge: 800 - 1000
      {-120, 999, -120},   // inside the range
      {-50, 799, 0},       // exactly the pane's width
      {-300, 599, 100},    // smaller: centred
      {250, 599, 100},
  };
  for (const Case& c : cases) {
    PreviewViewState view;
    view.FitMode = PreviewFit::kNone;
    view.PanX = c.pan;
    const PreviewPlacement placed = Draw(view, {c.pictureWidth, 100}, 800, 500);
    EXPECT_EQ(placed.x, c.expectedX) << "pan " << c.pan << " width " << c.pictureWidth;
  }
}

TEST(PreviewPlacement, ZoomingKeepsThePointUnderThePaneCentre) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kNone;
  view.PanX = -1000;
  view.PanY = -600;
  Draw(view, {3999, 2999}, 800, 500);
  ASSERT_EQ(view.PictureOriginX, -1000);
  // The pane's centre shows picture point (1400, 850) at zoom 1.
  view.ZoomFactor = 2.0;
  const PreviewPlacement placed = Draw(view, {3999, 2999}, 800, 500);
  EXPECT_EQ(placed.x, 400 - 2 * 1400);
  EXPECT_EQ(placed.y, 250 - 2 * 850);
  EXPECT_DOUBLE_EQ(view.LastZoom, 2.0);
  EXPECT_EQ(view.PanX, placed.x);  // the new zoom commits the pan
  // Drawn again, the picture stays put.
  EXPECT_EQ(Draw(view, {3999, 2999}, 800, 500).x, placed.x);
}

TEST(PreviewPlacement, ANewItemStartsFromTheCentreOfItsActualSizeView) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kNone;
  view.ZoomFactor = 2.0;
  view.ResetPan();
  const PreviewPlacement placed = Draw(view, {3999, 2999}, 800, 500);
  EXPECT_EQ(placed.x, -400);
  EXPECT_EQ(placed.y, -250);
}

// A long picture fitted to the pane's width can be dragged and scrolled
// along its length, and stays where it was left.
TEST(PreviewPlacement, FitWidthPicturesKeepTheirPanAlongTheirLength) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kWidth;
  ASSERT_EQ(Draw(view, {1000, 4000}, 800, 500).y, 0);
  for (int drag = -10; drag >= -100; drag -= 10) {
    view.DragY = drag;
    EXPECT_EQ(Draw(view, {1000, 4000}, 800, 500).y, drag);
  }
  view.PanY += view.DragY;
  view.DragY = 0;
  EXPECT_EQ(Draw(view, {1000, 4000}, 800, 500).y, -100);
  EXPECT_EQ(Draw(view, {1000, 4000}, 800, 500).y, -100);
  EXPECT_EQ(view.PanY, -100);
}

// At the left edge the pan is 0 and each draw commits the origin; the drag
// in progress must not be committed with it, or the picture runs ahead of
// the pointer.
TEST(PreviewPlacement, DragFromTheLeftEdgeFollowsThePointerExactly) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kNone;
  Draw(view, {1999, 1999}, 800, 500);
  ASSERT_EQ(view.PanX, 0);
  ASSERT_EQ(view.PanY, 0);
  for (int drag : {-3, -9, -30, -31}) {
    view.DragX = drag;
    view.DragY = drag;
    const PreviewPlacement placed = Draw(view, {1999, 1999}, 800, 500);
    EXPECT_EQ(placed.x, drag);
    EXPECT_EQ(placed.y, drag);
  }
  view.PanX += view.DragX;
  view.PanY += view.DragY;
  view.DragX = view.DragY = 0;
  const PreviewPlacement placed = Draw(view, {1999, 1999}, 800, 500);
  EXPECT_EQ(placed.x, -31);
  EXPECT_EQ(placed.y, -31);
}

TEST(PreviewPlacement, AZeroZoomBecomesTheDefaultZoom) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kNone;
  view.ZoomFactor = 0;
  const PreviewBox box{0, 0, 800, 500};
  const PreviewPlacement placed = PlacePreview(view, box, {99, 99}, {99, 99}, 2.0);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 2.0);
  EXPECT_EQ(placed.scaledWidth, 200);
}

TEST(PreviewPlacement, TheEditedCopyIsDrawnButTheLoadedPictureIsFitted) {
  PreviewViewState view;
  view.FitMode = PreviewFit::kAuto;
  const PreviewBox box{0, 0, 800, 500};
  // A crop to 1000 x 1000 of a 4000 x 3000 picture: the zoom still fits the
  // whole picture.
  const PreviewPlacement placed = PlacePreview(view, box, {4000, 3000}, {1000, 1000}, 1.0);
  EXPECT_DOUBLE_EQ(view.ZoomFactor, 667.0 / 4000);
  EXPECT_EQ(placed.scaledWidth, ScaledLength(1000, 667.0 / 4000));
}

}  // namespace
}  // namespace orvane
