#pragma once

#include <string>

#include "imaging/image_limits.h"
#include "imaging/picture_readers.h"

namespace orvane {

// The TIFF preview of an EPS file with the binary preview header
// (C5 D0 D3 C6); no picture without one. `bits` is the preview's bits per sample.
ReadResult ReadEpsPreview(const std::string& path, const ImageLimits& limits = DefaultImageLimits());

// The same on the file's bytes.
ReadResult DecodeEpsPreview(std::span<const std::uint8_t> bytes, const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
