#include "imaging/jpeg/exif_orientation.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <memory>

namespace orvane {

int ExifOrientation(std::span<const std::uint8_t> app1) {
  static constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
  if (app1.size() < sizeof(kExifHeader) + 8 ||
      !std::equal(std::begin(kExifHeader), std::end(kExifHeader), app1.begin())) {
    return 1;
  }
  std::unique_ptr<ExifData, void (*)(ExifData*)> data(exif_data_new(), exif_data_unref);
  if (!data) return 1;
  // Only IFD 0 matters; maker notes are large, vendor-specific and never needed here.
  exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_option(data.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
  exif_data_load_data(data.get(), app1.data(), static_cast<unsigned int>(app1.size()));
  ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data ||
      entry->size < 2) {
    return 1;
  }
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

}  // namespace orvane
