/*
 * Reads the orientation tag from IFD 0 of an EXIF block through libexif, answering 1 for anything
 * missing, malformed or out of range.
 */
#include "imaging/jpeg/exif_orientation.h"

#include <algorithm>

#include "imaging/jpeg/exif_block.h"

namespace orvane {

int ExifOrientation(std::span<const std::uint8_t> app1) {
  static constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
  // The 6-byte header plus the 8 bytes of a TIFF header must be present before libexif is asked to
  // parse.
  if (app1.size() < sizeof(kExifHeader) + 8 ||
      !std::equal(std::begin(kExifHeader), std::end(kExifHeader), app1.begin())) {
    return 1;
  }
  const ExifDataHandle data = LoadExifBlock(app1);
  if (!data) return 1;
  ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data ||
      entry->size < 2) {
    return 1;
  }
  // The value is read in the block's own byte order; anything outside 1 to 8 becomes 1.
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

}  // namespace orvane
