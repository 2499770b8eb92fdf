#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <cstring>
#include <memory>
#include <vector>

#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

PackedDib Solid(std::int32_t width, std::int32_t height, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  PackedDib dib = NewDib({}, width, height, 24);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = dib.row(y) + 3 * x;
      p[0] = blue, p[1] = green, p[2] = red;
    }
  }
  return dib;
}

// A camera-like JPEG: a red picture whose EXIF block carries a green
// thumbnail, so a thumbnail's colour tells which of the two it came from.
std::vector<std::uint8_t> CameraJpeg(std::int32_t width, std::int32_t height, std::int32_t thumbWidth,
                                     std::int32_t thumbHeight, int orientation) {
  std::vector<std::uint8_t> picture = EncodeJpeg(Solid(width, height, 0, 0, 220), 80).value();
  const std::vector<std::uint8_t> thumb = EncodeJpeg(Solid(thumbWidth, thumbHeight, 0, 220, 0), 80).value();
  std::unique_ptr<ExifData, void (*)(ExifData*)> exif(exif_data_new(), exif_data_unref);
  ExifEntry* entry = exif_entry_new();
  exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
  exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
  exif_set_short(entry->data, exif_data_get_byte_order(exif.get()), static_cast<ExifShort>(orientation));
  exif_entry_unref(entry);
  exif->data = static_cast<unsigned char*>(std::malloc(thumb.size()));  // freed with the EXIF data
  std::memcpy(exif->data, thumb.data(), thumb.size());
  exif->size = static_cast<unsigned int>(thumb.size());
  unsigned char* block = nullptr;
  unsigned int size = 0;
  exif_data_save_data(exif.get(), &block, &size);
  std::vector<std::uint8_t> app1 = {0xFF, 0xE1, static_cast<std::uint8_t>((size + 2) >> 8),
                                    static_cast<std::uint8_t>(size + 2)};
  app1.insert(app1.end(), block, block + size);
  std::free(block);
  picture.insert(picture.begin() + 2, app1.begin(), app1.end());  // right after the start marker
  return picture;
}

struct Case {
  const char* what;
  std::int32_t width, height, thumbWidth, thumbHeight;
  int orientation;
  ThumbnailOptions options;
  bool fromExif;
  std::int32_t shownWidth, shownHeight;
};

TEST(ExifThumbnail, StandsInForTheDecodeOnlyWhenItServes) {
  testing::TempFolder folder;
  const ThumbnailOptions small{96, 72, true, true};
  const Case cases[] = {
      {"4:3 with a 4:3 thumbnail", 640, 480, 160, 120, 1, small, true, 640, 480},
      {"turned by its orientation", 640, 480, 160, 120, 6, small, true, 480, 640},
      {"thumbnail smaller than the target", 640, 480, 160, 120, 1, {200, 150, true, true}, false, 640, 480},
      {"16:9 picture, letterboxed 4:3 thumbnail", 640, 360, 160, 120, 1, small, false, 640, 360},
      {"turned off in the options", 640, 480, 160, 120, 1, {96, 72, true, false}, false, 640, 480},
  };
  for (const Case& c : cases) {
    const std::string path =
        folder.writeBytes("DSC.JPG", CameraJpeg(c.width, c.height, c.thumbWidth, c.thumbHeight, c.orientation));
    ThumbnailScratch scratch;
    const MadeThumbnail made = MakeThumbnail(path, c.options, scratch);
    ASSERT_FALSE(made.Bytes.empty()) << c.what;
    ASSERT_TRUE(made.Info) << c.what;
    EXPECT_EQ(made.Info->TypeName, "JPEG") << c.what;
    EXPECT_EQ(made.Info->Width, c.shownWidth) << c.what;
    EXPECT_EQ(made.Info->Height, c.shownHeight) << c.what;
    EXPECT_EQ(made.Info->BitsPerPixel, 24) << c.what;
    auto shown = DecodeJpegBuffer(made.Bytes);
    ASSERT_TRUE(shown.ok()) << c.what;
    const std::uint8_t* centre = shown->row(shown->height() / 2) + 3 * (shown->width() / 2);
    EXPECT_EQ(centre[1] > centre[2], c.fromExif) << c.what;
    EXPECT_EQ(shown->width() < shown->height(), c.orientation == 6) << c.what;
  }
}

}  // namespace
}  // namespace orvane
