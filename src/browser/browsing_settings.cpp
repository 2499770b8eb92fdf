/*
 * Clamps thumbnail size: signs are dropped, a zero side resets to 96 × 72, and any side above 180
 * gives 180 × 135.
 */
#include "browser/browsing_settings.h"

#include <cstdlib>

namespace orvane {

void BoundThumbSize(int& width, int& height) {
  width = std::abs(width);
  height = std::abs(height);
  if (static_cast<long long>(width) * height <= 0) {
    width = 96;
    height = 72;
  }
  if (width > 180 || height > 180) {
    width = 180;
    height = 135;
  }
}

}  // namespace orvane
