#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imaging/image_limits.h"
#include "imaging/picture_readers.h"

namespace orvane {

// The largest image of an icon (or cursor) file, the deepest among equals,
// drawn on white: its mask or alpha decides what shows through. Both the
// bitmap and the PNG kinds of icon image are read. `bits` is 8.
ReadResult ReadIcon(const std::string& path, const ImageLimits& limits = DefaultImageLimits());
ReadResult DecodeIcon(std::span<const std::uint8_t> bytes, const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
