/*
 * Stores one zoom step of the thumbnail size, deriving the height from the new width.
 */
#include "settings/thumbnail_zoom.h"

#include <algorithm>

#include "common/rounding.h"
#include "settings/settings_access.h"

namespace orvane {

void ZoomThumbnails(SettingsStore& store, const ThumbGeometry& current, bool larger) {
  // From a width of 96, the larger step gives 104 with a height of 78. A width of 240 stays 240
  // when growing, and 64 stays 64 when shrinking.
  const int width = std::clamp(current.ThumbWidth + (larger ? 8 : -8), 64, 240);
  SettingsStore::Batch batch(store);
  WriteSettingInteger(store, kSectionAppRenderer, "ThumbSizeWidth", width);
  WriteSettingInteger(store, kSectionAppRenderer, "ThumbSizeHeight", RoundHalfEven(width * 0.75));
}

}  // namespace orvane
