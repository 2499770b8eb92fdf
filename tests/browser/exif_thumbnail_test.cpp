/*
 * Tests that MakeThumbnail uses the EXIF thumbnail embedded in a camera JPEG only when that
 * thumbnail is not smaller than the requested size, has the picture's aspect ratio, and is allowed
 * by the options. In every other case the main picture is decoded. Either way the reported info is
 * the full picture's size turned by its orientation, the type is JPEG and the depth is 24 bits.
 */
#include <gtest/gtest.h>

#include "browser/thumbnail_worker/thumbnail_maker.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "support/camera_jpeg.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::CameraJpeg;

// One case holds the picture and embedded thumbnail sizes, the EXIF orientation, the options,
// whether the result should come from the EXIF thumbnail, and the size Info must report.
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
  // The last field allows EXIF use, as the "turned off in the options" case shows by clearing it
  // while everything else stays the same.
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
    // The test expects the centre pixel's second channel to exceed its third exactly when the EXIF
    // thumbnail was used; this is how the two images made by CameraJpeg are told apart.
    EXPECT_EQ(centre[1] > centre[2], c.fromExif) << c.what;
    // Orientation 6 must come out taller than wide, so the pixels are rotated and not only the
    // reported size.
    EXPECT_EQ(shown->width() < shown->height(), c.orientation == 6) << c.what;
  }
}

}  // namespace
}  // namespace orvane
