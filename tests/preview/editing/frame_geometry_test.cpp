/*
 * Tests the pure geometry behind picture editing: which part of a frame a point hits, how dragging
 * moves or resizes a frame, how pane selections map to picture pixels, and which extensions the
 * writer accepts.
 */
#include <gtest/gtest.h>

#include "preview/editing/edited_picture_writer.h"
#include "preview/editing/frame_geometry.h"
#include "preview/editing/pane_mapping.h"

namespace orvane {
namespace {

// In a 100 × 60 frame, a point near two edges, as (2, 2), counts as the corner.
TEST(FrameGeometry, HitZonesTakeCornersBeforeEdges) {
  const QSize size(100, 60);
  const struct {
    QPoint at;
    FrameZone zone;
  } cases[] = {
      {{2, 2}, FrameZone::kTopLeft},    {{2, 57}, FrameZone::kBottomLeft}, {{97, 57}, FrameZone::kBottomRight},
      {{97, 2}, FrameZone::kTopRight},  {{2, 30}, FrameZone::kLeft},       {{95, 30}, FrameZone::kRight},
      {{50, 3}, FrameZone::kTop},       {{50, 55}, FrameZone::kBottom},    {{50, 30}, FrameZone::kInside},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameZoneAt(size, c.at), c.zone) << c.at.x() << "," << c.at.y();
}

// Press and pointer are frame-relative: the right edge dragged to 150 gives width 150. Inside, the
// frame moves by pointer minus press, (10, -5), to (20, 15). The left edge dragged from 2 to -50
// moves 52 left, to x -42, width 152, and kept 2:1 aspect gives height 76. The top dragged down 38
// would leave 12 rows, under the minimum.
TEST(FrameGeometry, DraggingMovesResizesAndKeepsACopysAspect) {
  const QRect bounds(10, 20, 100, 50);
  const struct {
    FrameZone zone;
    QPoint press, pointer;
    bool keepAspect;
    std::optional<QRect> result;
  } cases[] = {
      {FrameZone::kInside, {50, 25}, {60, 20}, false, QRect(20, 15, 100, 50)},
      // The right edge goes to the pointer; a copy's height follows its aspect.
      {FrameZone::kRight, {98, 25}, {150, 25}, false, QRect(10, 20, 150, 50)},
      {FrameZone::kRight, {98, 25}, {150, 25}, true, QRect(10, 20, 150, 75)},
      {FrameZone::kLeft, {2, 25}, {-50, 25}, true, QRect(-42, 20, 152, 76)},
      {FrameZone::kBottom, {50, 48}, {50, 100}, true, QRect(10, 20, 200, 100)},
      {FrameZone::kBottomRight, {98, 48}, {40, 30}, true, QRect(10, 20, 40, 30)},
      // 25 × 25 is the smallest a frame gets; 24 is refused.
      {FrameZone::kBottomRight, {98, 48}, {25, 25}, true, QRect(10, 20, 25, 25)},
      {FrameZone::kBottomRight, {98, 48}, {24, 40}, true, std::nullopt},
      {FrameZone::kRight, {98, 25}, {40, 25}, true, std::nullopt},  // 40 × 20
      {FrameZone::kTop, {50, 2}, {50, 40}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DraggedBounds(bounds, c.zone, c.press, c.pointer, c.keepAspect), c.result)
        << static_cast<int>(c.zone) << " " << c.pointer.x() << "," << c.pointer.y();
  }
}

// Builds a view state with only zoom and picture origin set.
PreviewViewState View(double zoom, int originX, int originY) {
  PreviewViewState view;
  view.ZoomFactor = zoom;
  view.PictureOriginX = originX;
  view.PictureOriginY = originY;
  return view;
}

// A pane point maps to (point - origin) / zoom, clipped to the picture; in the third case y 10 -
// 20 gives -10, so it starts at row 0 and loses 10 of its height, 60 to 50.
TEST(PaneMapping, SelectionsMapToThePictureWithTheOverhangTakenOff) {
  const QSize picture(400, 300);
  const struct {
    QRect selection;
    PreviewViewState view;
    std::optional<QRect> part;
  } cases[] = {
      // At zoom 2, 100 × 60 screen pixels are 50 × 30 picture pixels.
      {QRect(100, 40, 100, 60), View(2.0, 0, 0), QRect(50, 20, 50, 30)},
      // Starting 30 pixels left of the picture: column 0, 30 narrower.
      {QRect(10, 50, 100, 60), View(1.0, 40, 20), QRect(0, 30, 70, 60)},
      {QRect(10, 10, 100, 60), View(1.0, 40, 20), QRect(0, 0, 70, 50)},
      // Hanging over the far edge: clipped to the picture.
      {QRect(350, 250, 100, 100), View(1.0, 0, 0), QRect(350, 250, 50, 50)},
      // Nothing of the picture under it, or no size at all.
      {QRect(500, 10, 50, 50), View(1.0, 0, 0), std::nullopt},
      {QRect(10, 10, 0, 50), View(1.0, 0, 0), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionInPicture(c.selection, c.view, picture), c.part)
        << c.selection.x() << "," << c.selection.y() << " " << c.selection.width();
  }
  // (20, 10) minus origin (10, 0) is (10, 10), divided by zoom 0.5 gives (20, 20), and 50 × 30
  // doubles to 100 × 60; PastedSize goes the other way, multiplying by the zoom.
  EXPECT_EQ(PaneRectInPicture(QRect(20, 10, 50, 30), View(0.5, 10, 0)), QRect(20, 20, 100, 60));
  EXPECT_EQ(PastedSize(QSize(100, 60), View(0.5, 0, 0)), QSize(50, 30));
}

// Only the last extension counts and case is ignored, but .jpeg and .tiff are refused.
TEST(EditedPictureWriter, KnowsTheFiveExtensionsInAnyCase) {
  for (const char* name : {"a.bmp", "a.GIF", "a.jpg", "a.Png", "a.tif"}) EXPECT_TRUE(IsWritableExtension(name)) << name;
  for (const char* name : {"a", "a.jpeg", "a.pcx", "a.tiff", "a.jpg.txt"}) EXPECT_FALSE(IsWritableExtension(name)) << name;
}

}  // namespace
}  // namespace orvane
