#include "imaging/jpeg/exif_block.h"

namespace orvane {
namespace {

// libexif's option (bit 1) that rewrites a block to its standard after
// loading, adding entries the file never held.
constexpr auto kFixUpAfterLoading = static_cast<ExifDataOption>(1 << 1);

}  // namespace

ExifDataHandle LoadExifBlock(std::span<const std::uint8_t> block) {
  ExifDataHandle data(exif_data_new(), exif_data_unref);
  if (!data) return data;
  exif_data_unset_option(data.get(), kFixUpAfterLoading);
  exif_data_set_option(data.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
  exif_data_load_data(data.get(), block.data(), static_cast<unsigned int>(block.size()));
  return data;
}

}  // namespace orvane
