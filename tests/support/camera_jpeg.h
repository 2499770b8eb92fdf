/*
 * Builds JPEG files for tests. SolidPicture fills a 24-bit dib with one colour. CameraJpeg encodes
 * a main picture and a thumbnail in two colours, then uses libexif to put the thumbnail and an
 * orientation tag in an EXIF block. It splices that block in as an APP1 segment right after the
 * JPEG start marker.
 */
#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/packed_dib.h"

namespace orvane::testing {

struct JpegColour {
  std::uint8_t blue, green, red;
};

inline PackedDib SolidPicture(std::int32_t width, std::int32_t height, JpegColour colour) {
  PackedDib dib = NewDib({}, width, height, 24);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = dib.row(y) + 3 * x;
      // Bytes go blue, green, red, the order of JpegColour's fields.
      p[0] = colour.blue, p[1] = colour.green, p[2] = colour.red;
    }
  }
  return dib;
}

// A camera-like JPEG: a plain picture whose EXIF block carries a thumbnail
// of another colour, so a thumbnail's colour tells which of the two it came from.
inline std::vector<std::uint8_t> CameraJpeg(std::int32_t width, std::int32_t height, std::int32_t thumbWidth,
                                            std::int32_t thumbHeight, int orientation,
                                            JpegColour pictureColour = {0, 0, 220},
                                            JpegColour thumbColour = {0, 220, 0}) {
  std::vector<std::uint8_t> picture = EncodeJpeg(SolidPicture(width, height, pictureColour), 80).value();
  const std::vector<std::uint8_t> thumb = EncodeJpeg(SolidPicture(thumbWidth, thumbHeight, thumbColour), 80).value();
  // The unique_ptr releases the EXIF data with exif_data_unref on every way out, along with the
  // thumbnail bytes attached below.
  std::unique_ptr<ExifData, void (*)(ExifData*)> exif(exif_data_new(), exif_data_unref);
  ExifEntry* entry = exif_entry_new();
  exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
  exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
  exif_set_short(entry->data, exif_data_get_byte_order(exif.get()), static_cast<ExifShort>(orientation));
  // The IFD took its own reference when the entry was added, so dropping this one leaves the entry
  // in place.
  exif_entry_unref(entry);
  exif->data = static_cast<unsigned char*>(std::malloc(thumb.size()));  // freed with the EXIF data
  std::memcpy(exif->data, thumb.data(), thumb.size());
  exif->size = static_cast<unsigned int>(thumb.size());
  unsigned char* block = nullptr;
  unsigned int size = 0;
  exif_data_save_data(exif.get(), &block, &size);
  // The APP1 length is big-endian and counts its own two bytes, hence size + 2; a 1000-byte block
  // gives 0x03, 0xEA.
  std::vector<std::uint8_t> app1 = {0xFF, 0xE1, static_cast<std::uint8_t>((size + 2) >> 8),
                                    static_cast<std::uint8_t>(size + 2)};
  app1.insert(app1.end(), block, block + size);
  // The block was allocated by exif_data_save_data and is the caller's to free.
  std::free(block);
  picture.insert(picture.begin() + 2, app1.begin(), app1.end());  // right after the start marker
  return picture;
}

}  // namespace orvane::testing
