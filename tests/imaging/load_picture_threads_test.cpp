#include <gtest/gtest.h>

#include <thread>

#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/load_picture.h"
#include "test_pictures.h"

namespace orvane {
namespace {

// The thumbnail worker and the GUI thread load at the same time, each with
// its own context: neither sees the other's targets or last-picture values.
TEST(LoadPictureDibThreads, EachThreadKeepsItsOwnContext) {
  test::TempFolder folder;
  const std::string jpeg = folder.write("a.jpg", EncodeJpeg(test::GradientPicture(800, 600), 85).value());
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

}  // namespace
}  // namespace orvane
