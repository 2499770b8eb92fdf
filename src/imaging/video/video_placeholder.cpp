/*
 * Paints the placeholder into a new 24-bit DIB row by row: a vertical gradient with a slight blue
 * cast, and a light play triangle pointing right near the centre.
 */
#include "imaging/video/video_placeholder.h"

#include <cstdlib>

namespace orvane {

PackedDib VideoPlaceholderPicture() {
  PackedDib dib = NewDib({}, kVideoPlaceholderWidth, kVideoPlaceholderHeight, 24);
  // A DIB that could not be made is returned empty, untouched.
  if (dib.empty()) return dib;
  constexpr std::int32_t kCentreX = kVideoPlaceholderWidth / 2, kCentreY = kVideoPlaceholderHeight / 2;
  constexpr std::int32_t kHalfHeight = 40, kLength = 70;  // the play triangle
  for (std::int32_t y = 0; y < kVideoPlaceholderHeight; ++y) {
    std::uint8_t* p = dib.row(y);
    // Darker towards the bottom, like a screen lit from above.
    const auto shade = static_cast<std::uint8_t>(70 - y * 40 / kVideoPlaceholderHeight);
    const std::int32_t dy = std::abs(y - kCentreY);
    for (std::int32_t x = 0; x < kVideoPlaceholderWidth; ++x, p += 3) {
      // The triangle's flat edge sits at 160 − 23 = 137, so it spans x 137 to 206.
      const std::int32_t dx = x - (kCentreX - kLength / 3);
      // The half-height narrows linearly: at dx = 35 only rows with dy ≤ 20 pass.
      const bool play = dx >= 0 && dx < kLength && dy * kLength <= kHalfHeight * (kLength - dx);
      // Bytes run blue, green, red, so +10 on blue gives the tint.
      p[0] = play ? 235 : static_cast<std::uint8_t>(shade + 10);
      p[1] = play ? 235 : shade;
      p[2] = play ? 235 : shade;
    }
  }
  return dib;
}

}  // namespace orvane
