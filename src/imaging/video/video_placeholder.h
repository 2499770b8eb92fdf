#pragma once

#include "imaging/packed_dib.h"

namespace orvane {

inline constexpr std::int32_t kVideoPlaceholderWidth = 320;
inline constexpr std::int32_t kVideoPlaceholderHeight = 240;

// The 320 × 240 picture shown for a media file without a picture of its own:
// a dark screen with a light play sign.
PackedDib VideoPlaceholderPicture();

}  // namespace orvane
