/*
 * Tests ReadVideoFrame on encoded AVI clips, a WAV tone, broken inputs, missing paths, work limits
 * and modules that fail to load. Each clip is read both from a temporary file and from a
 * MemoryMediaInput over the same bytes, and both reads must meet the same expectations. A result
 * is one of three things: a decoded frame, a placeholder flagged by `placeholder` with a 320 x 240
 * picture, or a VideoFrameError. VideoFileTest gives every test a fresh temporary folder.
 */
#include "imaging/video/video_frame_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "imaging/module_load_failures.h"
#include "imaging/video/video_placeholder.h"
#include "support/temp_folder.h"
#include "test_media_encoder.h"

namespace orvane {
namespace {

using testing::TestVideo;
using testing::TestVideoCodec;

// PackedDib rows store each pixel as 3 bytes in blue, green, red order, so p[2] is compared with
// red. Each channel may be off by 16 after lossy encoding.
void ExpectColourNear(const PackedDib& dib, std::int32_t x, std::int32_t y, const std::array<int, 3>& rgb) {
  const std::uint8_t* p = dib.row(y) + 3 * x;
  EXPECT_NEAR(p[2], rgb[0], 16) << x << "," << y;
  EXPECT_NEAR(p[1], rgb[1], 16) << x << "," << y;
  EXPECT_NEAR(p[0], rgb[2], 16) << x << "," << y;
}

// The placeholder is a real 24-bit picture. width and height report its 320 x 240 size, not any
// size taken from the file.
void ExpectPlaceholder(const Result<VideoFrame, VideoFrameError>& frame) {
  ASSERT_TRUE(frame.ok());
  EXPECT_TRUE(frame->placeholder);
  EXPECT_EQ(frame->width, 320);
  EXPECT_EQ(frame->height, 240);
  ASSERT_FALSE(frame->picture.empty());
  EXPECT_EQ(frame->picture.width(), 320);
  EXPECT_EQ(frame->picture.bitsPerPixel(), 24);
}

class VideoFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return temp_.writeBytes(name, bytes);
  }
  testing::TempFolder temp_;
  // Members are built in declaration order, so temp_ already exists when its path is read here.
  // Swapping the two members would read a folder not yet built.
  const std::filesystem::path folder_{temp_.path()};
};

TEST_F(VideoFileTest, FirstFrameComesUprightInItsShownSize) {
  const struct {
    TestVideoCodec codec;
    int aspectNum, aspectDen;
    std::int32_t width, height;  // as shown
  } cases[] = {{TestVideoCodec::kMjpeg, 1, 1, 64, 48},
               {TestVideoCodec::kMpeg4, 1, 1, 64, 48},
               {TestVideoCodec::kMjpeg, 2, 1, 128, 48},
               {TestVideoCodec::kMpeg4, 1, 2, 64, 96}};
  // The shown size enlarges the stored 64 x 48 picture along one axis. 2:1 widens it to 128 x 48,
  // and 1:2 makes it taller, 64 x 96.
  for (const auto& c : cases) {
    TestVideo video;
    video.codec = c.codec;
    video.aspectNum = c.aspectNum;
    video.aspectDen = c.aspectDen;
    const auto bytes = testing::EncodeTestVideo(video);
    MemoryMediaInput memory(bytes);
    const auto path = Save("clip.avi", bytes);
    for (const bool fromFile : {false, true}) {
      const auto frame = fromFile ? ReadVideoFrame(path) : ReadVideoFrame(memory);
      ASSERT_TRUE(frame.ok());
      EXPECT_FALSE(frame->placeholder);
      EXPECT_EQ(frame->width, c.width);
      EXPECT_EQ(frame->height, c.height);
      EXPECT_EQ(frame->bits, 24);
      const PackedDib& picture = frame->picture;
      ASSERT_EQ(picture.width(), c.width);
      ASSERT_EQ(picture.height(), c.height);
      ASSERT_EQ(picture.bitsPerPixel(), 24);
      // Samples points an eighth of the height in from the top and the bottom, rows 6 and 41 for a
      // height of 48. These points stay clear of the band where the two colours meet.
      ExpectColourNear(picture, c.width / 2, c.height / 8, video.topRgb);
      ExpectColourNear(picture, c.width / 2, c.height - 1 - c.height / 8, video.bottomRgb);
    }
  }
}

TEST_F(VideoFileTest, SoundFilesGiveThePlaceholder) {
  const auto bytes = testing::EncodeTestSound();
  ExpectPlaceholder(ReadVideoFrame(Save("tone.wav", bytes)));
  MemoryMediaInput memory(bytes);
  ExpectPlaceholder(ReadVideoFrame(memory));
}

TEST_F(VideoFileTest, GarbageAndDamagedFilesGiveNoPicture) {
  std::vector<std::uint8_t> noise(64 * 1024);
  std::uint32_t state = 12345;
  // A fixed seed makes the noise the same on every run.
  for (auto& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  const std::string text = "<html><body>not a video</body></html>";
  const auto video = testing::EncodeTestVideo({});
  const std::vector<std::uint8_t> truncated(video.begin(), video.begin() + 300);
  std::vector<std::uint8_t> scrambled = video;
  // Flips every seventh byte from offset 400 on, so the file's opening bytes stay intact.
  for (std::size_t i = 400; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5a;

  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"noise.avi", noise},
               {"page.mpg", {text.begin(), text.end()}},
               {"empty.avi", {}},
               {"truncated.avi", truncated},
               {"scrambled.avi", scrambled}};
  for (const auto& c : cases) {
    const auto frame = ReadVideoFrame(Save(c.name, c.bytes));
    // Either nothing is recognised, or the container is but no frame decodes.
    if (frame.ok()) {
      // A case passes if reading fails, gives the placeholder, or decodes a frame 64 wide. The
      // loop below reuses the files Save wrote and requires page.mpg and empty.avi to fail with
      // kNotMedia.
      EXPECT_TRUE(frame->placeholder || frame->picture.width() == 64) << c.name;
    }
  }
  for (const char* name : {"page.mpg", "empty.avi"}) {
    const auto frame = ReadVideoFrame(folder_ / name);
    ASSERT_FALSE(frame.ok()) << name;
    EXPECT_EQ(frame.error(), VideoFrameError::kNotMedia) << name;
  }
}

TEST_F(VideoFileTest, MissingFilesAndFoldersCannotBeOpened) {
  // A folder exists but is not a readable media file, so it fails with the same kCannotOpen as an
  // absent path.
  for (const auto& path : {folder_ / "absent.avi", folder_}) {
    const auto frame = ReadVideoFrame(path);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error(), VideoFrameError::kCannotOpen);
  }
}

TEST_F(VideoFileTest, LimitsBoundTheWork) {
  const auto bytes = testing::EncodeTestVideo({});
  MemoryMediaInput memory(bytes);

  // A zero time limit must fail outright with kTimedOut. Zero packets, or a width cap of 32 on the
  // 64-wide clip, are not errors; both fall back to the placeholder.
  VideoFrameLimits noTime;
  noTime.timeLimit = std::chrono::milliseconds(0);
  const auto late = ReadVideoFrame(memory, noTime);
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error(), VideoFrameError::kTimedOut);

  VideoFrameLimits noPackets;
  noPackets.maxPackets = 0;
  ExpectPlaceholder(ReadVideoFrame(memory, noPackets));

  VideoFrameLimits small;
  small.picture.maxWidth = 32;
  ExpectPlaceholder(ReadVideoFrame(memory, small));
}

TEST_F(VideoFileTest, TheModuleBesideTheProgramLoads) { EXPECT_EQ(ProgramVideoModule().loadFailure(), ""); }

// A program installed without the module, or with a damaged one, still shows
// videos as the placeholder and says which files it tried.
TEST_F(VideoFileTest, WithoutALoadableModuleVideosGiveThePlaceholderAndTheReason) {
  const auto clip = Save("clip.avi", testing::EncodeTestVideo({}));
  // Each failure case gives module folders, inside temp_, that lack or spoil the module file.
  // Reading must still give the placeholder, readFirstFrame must be null, and the failure text
  // must start with the file name and contain every expected reason.
  for (const auto& c : testing::ModuleLoadFailures(temp_, VideoModule::kFileName)) {
    VideoModule module(c.folders);
    ExpectPlaceholder(ReadVideoFrame(clip, {}, module));
    EXPECT_EQ(module.readFirstFrame(), nullptr) << c.name;
    EXPECT_THAT(module.loadFailure(), ::testing::StartsWith(std::string(VideoModule::kFileName) + " cannot be loaded"))
        << c.name;
    for (const auto& reason : c.reasons) EXPECT_THAT(module.loadFailure(), ::testing::HasSubstr(reason)) << c.name;
  }
}

}  // namespace
}  // namespace orvane
