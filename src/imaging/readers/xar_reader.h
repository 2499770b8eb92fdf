#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imaging/image_limits.h"
#include "imaging/picture_readers.h"

namespace orvane {

// The preview picture inside a XAR drawing: the 16384 bytes from offset 65
// (fewer when the file ends sooner), decoded by whichever reader recognises
// them: the format registry first, then the JPEG, PNG and BMP readers.
ReadResult ReadXarPreview(const std::string& path, const PictureReaders& readers,
                          const ImageLimits& limits = DefaultImageLimits());
ReadResult DecodeXarPreview(std::span<const std::uint8_t> bytes, const PictureReaders& readers,
                            const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
