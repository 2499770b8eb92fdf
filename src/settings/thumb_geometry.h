#pragma once

#include <cstdint>

namespace orvane {

// Which caption lines the thumbnail cells show under the picture.
struct CaptionLines {
  bool fileName = true;
  bool fileSize = true;
  bool fileDate = true;
  bool fileProperties = false;
  int count() const { return int{fileName} + int{fileSize} + int{fileDate} + int{fileProperties}; }
};

// Letter height of the thumbnail panes' default font, for callers that have
// no font to measure (orvane-cli, tests).
inline constexpr int kDefaultCaptionLetterHeight = 13;

// Sizes of one thumbnail cell and the panes' colours, computed whenever the
// settings load; the worker and the grid size everything from it.
struct ThumbGeometry {
  int ThumbWidth = 96;
  int ThumbHeight = 72;
  int FrameWidth = 6;
  int FrameHeight = 6;
  int CaptionHeight = 0;
  int CellWidth = 0;
  int CellHeight = 0;
  std::int32_t BackColour = 0;  // stored colour values (system colours allowed)
  std::int32_t TextColour = 0;
};

// Width and height as stored sizes are bounded: absolute values; 96 × 72 when
// their product is not positive; 180 × 135 when either is above 180.
void BoundThumbSize(int& width, int& height);

// From the stored "ThumbSizeWidth", "ThumbSizeHeight" and "ThumbFrameW":
// sizes are taken as absolute values; a size whose product is not positive
// becomes 96 × 72, one above 180 in either direction 180 × 135. The caption
// takes `letterHeight` per shown line plus 8.
ThumbGeometry ComputeThumbGeometry(std::int32_t width, std::int32_t height, std::int32_t frame,
                                   const CaptionLines& captions, int letterHeight, std::int32_t backColour,
                                   std::int32_t textColour);

}  // namespace orvane
