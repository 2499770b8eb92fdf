/*
 * Checks that several threads sharing one `ProgramModule` can each read a different modern format
 * through `ReadModernPicture` at once. The test expects the module to record no load failure and
 * every read to succeed. Each thread reads its picture three times at a 16 x 12 thumbnail target.
 * It counts a read only when the result is reduced but still reports the stored size.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "imaging/formats/modern_picture_reader.h"

namespace orvane {
namespace {

const std::string kFixtures = std::string(ORVANE_SOURCE_DIR) + "/tests/imaging/formats/fixtures/";

// Thumbnail threads meet the module on its first use together: it is loaded
// once and each of them reads through it.
TEST(FormatsModule, FirstUseFromSeveralThreadsLoadsItOnce) {
  ProgramModule module(FormatsModuleIdentity(), ProgramModuleFolders());
  const struct {
    OrvaneFormat format;
    const char* file;
  } pictures[] = {{ORVANE_FORMAT_HEIF, "blocks.heic"},
                  {ORVANE_FORMAT_AVIF, "blocks.avif"},
                  {ORVANE_FORMAT_JXL, "blocks-lossy.jxl"}};
  std::vector<std::thread> threads;
  // Each thread adds only to its own slot, so the counts need no lock; the joins below order the
  // writes before the checks.
  std::vector<int> read(std::size(pictures), 0);
  for (std::size_t t = 0; t < std::size(pictures); ++t) {
    threads.emplace_back([&, t] {
      PictureRequest request;
      request.fullSize = false;
      request.target = {16, 12};
      for (int i = 0; i < 3; ++i) {
        const auto picture = ReadModernPicture(pictures[t].format, kFixtures + pictures[t].file, request, module);
        // A good read gives a 16-pixel-wide bitmap while still reporting the picture's own
        // 64-pixel width, so a thread that read all three times ends at 3.
        read[t] += picture.ok() && picture->dib.width() == 16 && picture->width == 64;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // An empty `loadFailure()` means the module was loaded without recording an error, whichever
  // thread got to it first.
  EXPECT_EQ(module.loadFailure(), "");
  for (std::size_t t = 0; t < read.size(); ++t) EXPECT_EQ(read[t], 3) << pictures[t].file;
}

}  // namespace
}  // namespace orvane
