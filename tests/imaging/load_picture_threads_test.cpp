#include <gtest/gtest.h>

#include <string_view>
#include <thread>

#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/load_picture.h"
#include "imaging/video/video_frame_reader.h"
#include "support/temp_folder.h"
#include "test_pictures.h"

namespace orvane {
namespace {

// The thumbnail worker and the GUI thread load at the same time, each with
// its own context: neither sees the other's targets or last-picture values.
TEST(LoadPictureDibThreads, EachThreadKeepsItsOwnContext) {
  testing::TempFolder folder;
  const std::string jpeg = folder.writeBytes("a.jpg", EncodeJpeg(test::GradientPicture(800, 600), 85).value());
  PictureLoadContext gui;
  PictureLoadContext worker;
  worker.ThumbTarget = {96, 72};
  std::vector<PictureSize> workerSizes, guiSizes;
  std::thread thread([&] {
    for (int i = 0; i < 20; ++i) {
      auto dib = LoadPictureDib(jpeg, false, worker);
      workerSizes.push_back(dib.ok() ? PictureSize{dib->width(), dib->height()} : PictureSize{});
    }
  });
  for (int i = 0; i < 20; ++i) {
    ScopedThumbTarget box(gui, {400, 300});
    auto dib = LoadPictureDib(jpeg, false, gui);
    guiSizes.push_back(dib.ok() ? PictureSize{dib->width(), dib->height()} : PictureSize{});
  }
  thread.join();
  for (const PictureSize& size : workerSizes) EXPECT_EQ(size, (PictureSize{100, 75}));
  for (const PictureSize& size : guiSizes) EXPECT_EQ(size, (PictureSize{400, 300}));
  EXPECT_EQ(worker.LastPictureType, "JPG");
  EXPECT_EQ(gui.LastPictureName, jpeg);
}

// A tenth of a second of 8 kHz silence: a media file without a video stream.
std::vector<std::uint8_t> SilentWav() {
  constexpr std::uint32_t kSamples = 800;
  std::vector<std::uint8_t> wav;
  const auto tag = [&wav](std::string_view name) { wav.insert(wav.end(), name.begin(), name.end()); };
  tag("RIFF");
  test::Put32(wav, 36 + kSamples);
  tag("WAVEfmt ");
  test::Put32(wav, 16);
  test::Put16(wav, 1);  // PCM
  test::Put16(wav, 1);  // mono
  test::Put32(wav, 8000);
  test::Put32(wav, 8000);
  test::Put16(wav, 1);
  test::Put16(wav, 8);
  tag("data");
  test::Put32(wav, kSamples);
  wav.resize(wav.size() + kSamples, 0x80);
  return wav;
}

// Thumbnail threads meet the video module on its first use together: it is
// loaded once and each of them reads through it.
TEST(VideoModuleThreads, FirstUseFromSeveralThreadsLoadsItOnce) {
  const std::vector<std::uint8_t> wav = SilentWav();
  const std::string text = "not a media file at all";
  VideoModule module(ProgramVideoModuleFolders());
  std::vector<std::thread> threads;
  std::vector<int> placeholders(4, 0), refused(4, 0);
  for (std::size_t t = 0; t < placeholders.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5; ++i) {
        MemoryMediaInput sound(wav);
        const auto frame = ReadVideoFrame(sound, {}, "tone.wav", module);
        placeholders[t] += frame.ok() && frame->placeholder;
        MemoryMediaInput other({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        const auto none = ReadVideoFrame(other, {}, "page.mpg", module);
        refused[t] += !none.ok() && none.error() == VideoFrameError::kNotMedia;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(module.loadFailure(), "");
  for (std::size_t t = 0; t < placeholders.size(); ++t) {
    EXPECT_EQ(placeholders[t], 5) << t;
    EXPECT_EQ(refused[t], 5) << t;
  }
}

}  // namespace
}  // namespace orvane
