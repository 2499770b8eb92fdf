#include <gtest/gtest.h>

#include <QTest>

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

// The worker's thread computes. Outcomes are taken on this thread's event
// loop, so positions asked for before it runs again are one burst: the first
// is computed, the last waits, the ones between never run.
TEST(EnhanceWorker, ABurstOfPositionsComputesTheFirstAndTheLast) {
  std::vector<int> shown;
  EnhanceWorker worker([&](EnhanceOutcome outcome) {
    EXPECT_TRUE(outcome.picture);
    shown.push_back(outcome.settings.brightness);
  });
  const auto base = std::make_shared<const Bitmap>(BitmapFromDib(testing::MakeSyntheticPhoto(200, 150)));
  for (int position = 10; position <= 100; position += 10) worker.Request({base, {.brightness = position}, 1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 20000));
  EXPECT_EQ(shown, (std::vector<int>{10, 100}));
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
