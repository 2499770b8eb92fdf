#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "imaging/bitmap_conversion.h"
#include "preview/editing/enhance_worker.h"
#include "preview/editing/latest_request.h"
#include "qt_test_application.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

// A drag's positions arriving while earlier ones are computed: the first
// runs, the later ones replace each other, and only the last one runs next.
TEST(LatestRequest, OnlyTheLatestWaitingRequestRunsNext) {
  LatestRequest<int> slot;
  EXPECT_EQ(slot.Offer(1), 1);
  for (const int position : {2, 3, 4}) EXPECT_EQ(slot.Offer(position), std::nullopt);
  EXPECT_TRUE(slot.running());
  EXPECT_EQ(slot.Finished(), 4);
  EXPECT_TRUE(slot.running());
  EXPECT_EQ(slot.Finished(), std::nullopt);
  EXPECT_FALSE(slot.running());
  // Idle again: the next one starts at once.
  EXPECT_EQ(slot.Offer(5), 5);
}

TEST(LatestRequest, ADroppedRequestNeverRuns) {
  LatestRequest<int> slot;
  ASSERT_EQ(slot.Offer(1), 1);
  EXPECT_EQ(slot.Offer(2), std::nullopt);
  slot.DropWaiting();
  EXPECT_FALSE(slot.waiting());
  EXPECT_EQ(slot.Finished(), std::nullopt);
}

Bitmap TinyPicture() { return BitmapFromDib(testing::MakeSyntheticPhoto(8, 6)); }

// The positions of a drag arrive while the first is computed: the first is
// cancelled and never shown, the ones between never run, the last is shown.
// The first computation holds until every position has been asked for, so
// the order does not depend on the threads' timing.
TEST(EnhanceWorker, ANewerPositionCancelsTheRunningOneAndOnlyTheLastIsShown) {
  std::atomic<bool> allAsked = false, firstCancelled = false;
  std::atomic<int> computed = 0;
  const EnhanceCompute holdFirst = [&](const Bitmap& base, const EnhanceSettings& settings,
                                       const CancelToken& cancel) -> ProcessingResult<Bitmap> {
    ++computed;
    if (settings.brightness != 10) return Bitmap(base);
    while (!allAsked || !cancel.cancelled()) std::this_thread::yield();
    firstCancelled = true;
    return Fail(ProcessingError::kCancelled);
  };
  std::vector<int> shown;
  EnhanceWorker worker([&](EnhanceOutcome outcome) { shown.push_back(outcome.settings.brightness); }, holdFirst);
  const auto base = std::make_shared<const Bitmap>(TinyPicture());
  for (int position = 10; position <= 100; position += 10) worker.Request({base, {.brightness = position}, 1});
  allAsked = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 20000));
  EXPECT_TRUE(firstCancelled);
  EXPECT_EQ(computed, 2);
  EXPECT_EQ(shown, (std::vector<int>{100}));
}

// The real computation on its thread: whatever the timing, each picture
// shown answers a position asked for, in order, and the burst ends on the last.
TEST(EnhanceWorker, ABurstOfPositionsEndsShowingTheLast) {
  std::vector<int> shown;
  EnhanceWorker worker([&](EnhanceOutcome outcome) {
    EXPECT_TRUE(outcome.picture);
    shown.push_back(outcome.settings.brightness);
  });
  const auto base = std::make_shared<const Bitmap>(BitmapFromDib(testing::MakeSyntheticPhoto(400, 300)));
  for (int position = 10; position <= 100; position += 10) worker.Request({base, {.brightness = position}, 1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 20000));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 100);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  for (const int position : shown) EXPECT_EQ(position % 10, 0);
}

// Dropping the waiting request also cancels the running one: nothing is shown.
TEST(EnhanceWorker, DroppingCancelsTheRunningJob) {
  std::atomic<bool> dropped = false;
  const EnhanceCompute holdUntilCancelled = [&](const Bitmap&, const EnhanceSettings&,
                                                const CancelToken& cancel) -> ProcessingResult<Bitmap> {
    while (!dropped || !cancel.cancelled()) std::this_thread::yield();
    return Fail(ProcessingError::kCancelled);
  };
  int outcomes = 0;
  EnhanceWorker worker([&](EnhanceOutcome) { ++outcomes; }, holdUntilCancelled);
  const auto base = std::make_shared<const Bitmap>(TinyPicture());
  worker.Request({base, {.brightness = 10}, 1});
  worker.Request({base, {.brightness = 20}, 1});
  worker.DropWaiting();
  dropped = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 20000));
  QCoreApplication::processEvents();
  EXPECT_EQ(outcomes, 0);
}

TEST(EnhanceWorker, GoesAwayWhileComputing) {
  int outcomes = 0;
  {
    EnhanceWorker worker([&](EnhanceOutcome) { ++outcomes; });
    const auto base = std::make_shared<const Bitmap>(BitmapFromDib(testing::MakeSyntheticPhoto(400, 300)));
    worker.Request({base, {.sharpness = 5}, 1});
    worker.Request({base, {.sharpness = 6}, 1});
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(outcomes, 0);
}

}  // namespace
}  // namespace orvane
