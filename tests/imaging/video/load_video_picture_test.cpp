/*
 * Runs LoadPictureDib on an AVI clip and on a WAV tone written to a temporary folder. Each load
 * reports the picture type MEDIA and sends exactly one record to the info sink. The clip gives its
 * 64 x 48 first frame. The sound file has no video and gives a 320 x 240 picture. Both pictures
 * are 24-bit, and each record carries the container type and the picture's own size.
 */
#include <gtest/gtest.h>

#include "imaging/load_picture.h"
#include "imaging/recording_info_sink.h"
#include "imaging/test_pictures.h"
#include "support/temp_folder.h"
#include "test_media_encoder.h"

namespace orvane {
namespace {

TEST(LoadPictureDibVideo, FirstFrameOrThePlaceholderAndTheSizeTheyRecord) {
  testing::TempFolder folder;
  const testing::TestVideo video;  // 64 x 48, red over blue
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* type;
    std::int32_t width, height;
    bool frame;
  } cases[] = {
      {"clip.avi", testing::EncodeTestVideo(video), "AVI", 64, 48, true},
      {"tone.wav", testing::EncodeTestSound(), "WAV", 320, 240, false},
  };
  for (const auto& c : cases) {
    test::RecordingInfoSink sink;
    PictureLoadContext context;
    context.infoSink = &sink;
    auto dib = LoadPictureDib(folder.writeBytes(c.name, c.bytes), false, context);
    ASSERT_TRUE(dib.ok()) << c.name;
    ASSERT_EQ(dib->width(), c.width) << c.name;
    ASSERT_EQ(dib->height(), c.height) << c.name;
    EXPECT_EQ(dib->bitsPerPixel(), 24);
    EXPECT_EQ(context.LastPictureType, "MEDIA");
    ASSERT_EQ(sink.records.size(), 1u) << c.name;
    EXPECT_EQ(sink.records[0].type, c.type);
    EXPECT_EQ(sink.records[0].width, c.width);
    EXPECT_EQ(sink.records[0].height, c.height);
    if (c.frame) {
      // Top rows red, bottom rows blue: the frame is not upside down.
      EXPECT_TRUE(test::Near(test::PixelAt(*dib, 32, 4), test::Bgr{30, 30, 220}, 16));
      // Row 43 of 48 lies in the bottom half, so it must match the clip's bottom colour. Bgr{220,
      // 30, 30} is blue in blue-first order, which is bottomRgb {30, 30, 220} read backwards.
      EXPECT_TRUE(test::Near(test::PixelAt(*dib, 32, 43), test::Bgr{220, 30, 30}, 16));
    }
  }
}

}  // namespace
}  // namespace orvane
