#pragma once

#include <cstdint>
#include <span>

#include "imaging/packed_dib.h"

namespace orvane {

// Turns a 24-bit picture's colours from its embedded ICC profile into sRGB,
// in place. Nothing happens for an empty, damaged, non-RGB or sRGB profile:
// a profile only ever improves a picture, it never costs one.
void ConvertProfileToSrgb(PackedDib& dib, std::span<const std::uint8_t> profile);

}  // namespace orvane
