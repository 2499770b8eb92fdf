/*
 * Checks BatchWorkers in two ways. Every job must run once on at most two threads. A cancel from
 * the second callback must stop new jobs while the files already started are finished whole.
 */
#include "batch/batch_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "batch/picture_jobs.h"
#include "imaging/load_picture.h"
#include "imaging/save_picture.h"
#include "imaging/test_pictures.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(BatchWorkers, RunsEveryJobOnceOnTwoThreads) {
  std::vector<std::atomic<int>> runs(50);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  {
    BatchWorkers workers(
        runs.size(),
        [&](std::size_t i) {
          runs[i]++;
          std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        },
        [](std::size_t) {});
    workers.Wait();
  }
  for (const auto& count : runs) EXPECT_EQ(count.load(), 1);
  // At most two distinct thread ids may have run jobs.
  EXPECT_LE(threads.size(), 2u);
}

TEST(BatchWorkers, ACancelledConvertStopsAfterTheFilesInFlightAndLeavesThemWhole) {
  testing::TempFolder folder;
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    names.push_back("p" + std::to_string(i) + ".bmp");
    ASSERT_TRUE(SavePictureDib(folder.file(names.back()), test::GradientPicture(300, 200), 24, 90));
  }
  const std::string out = folder.file("out");
  std::filesystem::create_directory(out);
  // The twelve pictures are planned as JPEG outputs in `out`.
  const auto plans = PlanOutputs(folder.path(), names, names, out, "jpg");

  std::atomic<int> finished{0};
  std::atomic<int> written{0};
  BatchWorkers* running = nullptr;
  std::atomic<bool> ready{false};
  BatchWorkers workers(
      plans.size(),
      [&](std::size_t i) {
        if (ConvertPicture(plans[i], 24, 85).outcome == JobOutcome::kWritten) written++;
      },
      [&](std::size_t) {
        while (!ready) std::this_thread::yield();
        if (++finished == 4) running->Cancel();
      });
  running = &workers;
  ready = true;
  workers.Wait();

  // Both threads may each have had one file in flight when the cancel came.
  EXPECT_GE(finished.load(), 4);
  EXPECT_LE(finished.load(), 5);
  std::size_t outputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    ++outputs;
    PictureLoadContext context;
    // Each output must load and keep the 300-pixel width, so no file is left half written by the
    // cancel.
    auto picture = LoadPictureDib(entry.path().string(), true, context);
    ASSERT_TRUE(picture) << entry.path();
    EXPECT_EQ(picture->width(), 300);
  }
  EXPECT_EQ(outputs, static_cast<std::size_t>(written.load()));
  // Every job counted as finished wrote its file.
  EXPECT_EQ(written.load(), finished.load());
}

}  // namespace
}  // namespace orvane
