#pragma once

#include <cstdint>
#include <string>

#include "common/result.h"
#include "imaging/imaging_error.h"

namespace orvane {

// What the codec library tells about a picture file from its contents.
struct FileInfo {
  std::string typeName;     // "BMP", "GIF", "JPEG", "PCD", "PCX", "PNG", "TGA" or "TIFF"
  std::string compression;  // "<colour> <method>", e.g. "RGB LZW", "PALETTE RLE8"
  std::int32_t width = 0;   // as shown (orientation applied)
  std::int32_t height = 0;
  int bits = 0;
};

// Identifies a picture file by its contents (the extension only backs up
// TGA, which has no signature). Files of 29 bytes or fewer are refused.
Result<FileInfo, ImagingError> fileinfo(const std::string& path);

}  // namespace orvane
