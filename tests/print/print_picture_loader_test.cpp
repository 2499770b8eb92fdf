/*
 * Checks the print reading. DecodeForPrint keeps a reduced picture just large enough for the print
 * need, under an optional pixel budget, and reports the natural size and the file size. Videos,
 * unreadable files and missing files give an error and no pixels. PrintPictureLoader takes jobs
 * through Add, reads them in the background, and TakeResults hands them back in the order they
 * were added. Cancel drops everything still queued, and later Adds still work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "imaging/save_picture.h"
#include "print/picture_resolution.h"
#include "print/print_picture_loader.h"
#include "support/synthetic_photo.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

class PrintPictureReading : public ::testing::Test {
 protected:
  std::string Photo(const std::string& name, int width, int height) {
    const std::string path = folder.file(name);
    EXPECT_TRUE(SavePictureDib(path, testing::MakeSyntheticPhoto(width, height), 24, 90));
    return path;
  }
  std::string Text(const std::string& name, const std::string& contents) {
    const std::string path = folder.file(name);
    std::ofstream(path) << contents;
    return path;
  }
  // Polls every 5 ms for up to 2000 rounds, about ten seconds, and returns what arrived. A
  // shortfall then fails the size check instead of hanging the test.
  std::vector<PrintPictureResult> WaitFor(PrintPictureLoader& loader, std::size_t count) {
    std::vector<PrintPictureResult> all;
    for (int i = 0; i < 2000 && all.size() < count; ++i) {
      for (PrintPictureResult& r : loader.TakeResults()) all.push_back(std::move(r));
      if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return all;
  }
  testing::TempFolder folder;
  PictureLoadContext context;
};

// From 1600 x 1200, 1/8 is 200 x 150 and 1/4 is 400 x 300. A budget of 500'000 allows 800 x 600
// (480,000 pixels) but not the whole (1,920,000). A factor of 6.25, which is 600 / 96, needs more
// than the whole picture, so the whole is kept. A factor of 0.1 needs 160 x 120, which 1/8 covers.
TEST_F(PrintPictureReading, KeepsOnlyWhatThePrintNeeds) {
  const std::string photo = Photo("big.jpg", 1600, 1200);
  struct Case {
    const char* what;
    PrintNeed need;
    PictureSize kept;
  } cases[] = {
      {"an eighth covers 200 x 150", {{200, 150}, 0, 0}, {200, 150}},
      {"a quarter covers 300 x 200", {{300, 200}, 0, 0}, {400, 300}},
      {"the whole for a big print", {{3000, 2000}, 0, 0}, {1600, 1200}},
      {"the budget caps it", {{3000, 2000}, 0, 500'000}, {800, 600}},
      {"by picture pixels: 600 dpi at natural size", {{}, 6.25, 0}, {1600, 1200}},
      {"by picture pixels: a tenth", {{}, 0.1, 0}, {200, 150}},
  };
  for (const Case& c : cases) {
    const DecodedPrintPicture read = DecodeForPrint(photo, c.need, context);
    ASSERT_FALSE(read.error) << c.what;
    EXPECT_EQ(read.natural, (PictureSize{1600, 1200})) << c.what;
    EXPECT_EQ((PictureSize{read.dib.width(), read.dib.height()}), c.kept) << c.what;
    EXPECT_GT(read.fileBytes, 1000) << c.what;
  }
}

TEST_F(PrintPictureReading, VideosAndBrokenFilesGiveNoPicture) {
  const PrintNeed need{{100, 100}, 0, 0};
  // A video by its extension, text in a .jpg, and a file that was never written.
  for (const std::string& path : {Text("clip.avi", std::string(4000, 'x')), Text("broken.jpg", "not a picture"),
                                  folder.file("missing.png")}) {
    const DecodedPrintPicture read = DecodeForPrint(path, need, context);
    EXPECT_TRUE(read.error) << path;
    EXPECT_TRUE(read.dib.empty()) << path;
  }
}

TEST_F(PrintPictureReading, TwoThreadsHandResultsOverInTheOrderAsked) {
  std::vector<std::string> paths;
  // Widths 320, 336 and so on up to 432 tell the results apart, alongside the job ids.
  for (int i = 0; i < 8; ++i) paths.push_back(Photo("p" + std::to_string(i) + ".jpg", 320 + 16 * i, 240));
  // Atomic because the finished-callback may be called from a loader thread.
  std::atomic<int> signalled{0};
  PrintPictureLoader loader([&] { ++signalled; });
  for (int i = 0; i < 8; ++i) loader.Add({i + 1, paths[static_cast<std::size_t>(i)], {{50, 50}, 0, 0}});
  const std::vector<PrintPictureResult> results = WaitFor(loader, 8);
  ASSERT_EQ(results.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(results[static_cast<std::size_t>(i)].job.id, i + 1);
    EXPECT_EQ(results[static_cast<std::size_t>(i)].picture.natural.width, 320 + 16 * i);
  }
  // All eight were handed back, so nothing is left in the queue.
  EXPECT_EQ(loader.Outstanding(), 0);
  EXPECT_GE(signalled.load(), 1);
}

TEST_F(PrintPictureReading, CancelForgetsWhatWasAsked) {
  const std::string photo = Photo("p.jpg", 800, 600);
  PrintPictureLoader loader([] {});
  // Twenty full-size reads of the same file are queued, so some should still be waiting when
  // Cancel runs.
  for (int i = 0; i < 20; ++i) loader.Add({i, photo, {{800, 600}, 0, 0}});
  loader.Cancel();
  EXPECT_EQ(loader.Outstanding(), 0);
  loader.Add({99, photo, {{100, 100}, 0, 0}});
  // Only job 99 comes back, so none of the cancelled twenty slips through after Cancel.
  const std::vector<PrintPictureResult> results = WaitFor(loader, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].job.id, 99);
}

}  // namespace
}  // namespace orvane
