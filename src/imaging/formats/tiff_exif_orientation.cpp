#include "imaging/formats/tiff_exif_orientation.h"

#include <algorithm>
#include <vector>

#include "imaging/jpeg/exif_orientation.h"

namespace orvane {

int TiffExifOrientation(std::span<const std::uint8_t> block) {
  static constexpr std::uint8_t kIntel[] = {'I', 'I', 0x2A, 0};
  static constexpr std::uint8_t kMotorola[] = {'M', 'M', 0, 0x2A};
  // The TIFF header sits within the first few bytes (HEIF puts a 4-byte offset and "Exif\0\0" before it).
  const std::size_t searched = std::min<std::size_t>(block.size(), 16);
  for (std::size_t at = 0; at + 4 <= searched; ++at) {
    const auto here = block.subspan(at, 4);
    if (std::equal(here.begin(), here.end(), kIntel) || std::equal(here.begin(), here.end(), kMotorola)) {
      std::vector<std::uint8_t> app1 = {'E', 'x', 'i', 'f', 0, 0};
      app1.insert(app1.end(), block.begin() + static_cast<std::ptrdiff_t>(at), block.end());
      return ExifOrientation(app1);
    }
  }
  return 1;
}

}  // namespace orvane
