/*
 * Turns stored thumbnail settings into cell geometry. The sizes are bounded first, the frame is
 * capped, and the caption and cell sizes follow from them.
 */
#include "settings/thumb_geometry.h"

#include <algorithm>

namespace orvane {
namespace {

// A frame beyond any screen; keeps the cell arithmetic inside int when a
// settings file holds an absurd value.
constexpr std::int64_t kLargestFrame = 4096;

// Widening to 64 bits lets the most negative int32 be negated without overflow.
std::int64_t Magnitude(std::int32_t value) { return value < 0 ? -std::int64_t{value} : std::int64_t{value}; }

}  // namespace

void BoundThumbSize(int& width, int& height) {
  std::int64_t w = Magnitude(width);
  std::int64_t h = Magnitude(height);
  // The magnitudes are never negative, so the product is not positive only when one of them is 0:
  // 0 × 70 becomes 96 × 72, while -100 × 50 becomes 100 × 50.
  if (w * h <= 0) {
    w = 96;
    h = 72;
  }
  // 200 × 100 becomes 180 × 135, so the stored ratio is not kept.
  if (w > 180 || h > 180) {
    w = 180;
    h = 135;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

ThumbGeometry ComputeThumbGeometry(std::int32_t width, std::int32_t height, std::int32_t frame,
                                   const CaptionLines& captions, int letterHeight, std::int32_t backColour,
                                   std::int32_t textColour) {
  ThumbGeometry g;
  g.ThumbWidth = width;
  g.ThumbHeight = height;
  BoundThumbSize(g.ThumbWidth, g.ThumbHeight);
  g.FrameWidth = static_cast<int>(std::min(Magnitude(frame), kLargestFrame));
  g.FrameHeight = g.FrameWidth;
  // Three caption lines with 13-pixel letters give 13 × 3 + 8 = 47, so a 96 × 72 picture with a
  // frame of 6 makes a 108 × 131 cell.
  g.CaptionHeight = std::max(letterHeight, 0) * captions.count() + 8;
  g.CellWidth = g.ThumbWidth + 2 * g.FrameWidth;
  g.CellHeight = g.ThumbHeight + 2 * g.FrameHeight + g.CaptionHeight;
  g.BackColour = backColour;
  g.TextColour = textColour;
  return g;
}

}  // namespace orvane
