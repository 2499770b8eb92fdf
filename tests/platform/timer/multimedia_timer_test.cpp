#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/timer/auto_scroll_ticker.h"
#include "platform/timer/multimedia_timer.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// Counts handler calls and lets a test wait for a number of them.
class TickCounter {
 public:
  void tick() {
    std::lock_guard lock(mutex_);
    ++ticks_;
    changed_.notify_all();
  }
  bool waitFor(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return ticks_ >= count; });
  }
  int ticks() {
    std::lock_guard lock(mutex_);
    return ticks_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int ticks_ = 0;
};

TEST(MultimediaTimer, StartsOnceStopsAndReportsElapsed) {
  TickCounter counter;
  MultimediaTimer timer(true, 0);
  timer.setOnTimer([&](MultimediaTimer&) { counter.tick(); });
  EXPECT_EQ(timer.Elapsed(false), 0u);
  timer.Stop();  // never started: nothing happens
  EXPECT_EQ(timer.Capability(0), MultimediaTimer::kMaxPeriod);
  EXPECT_EQ(timer.Capability(1), MultimediaTimer::kMinPeriod);
  EXPECT_EQ(timer.Capability(7), 0u);

  ASSERT_TRUE(timer.Start(10, timer.Capability(1)));
  EXPECT_NE(timer.Elapsed(false), 0u);  // right after the start as well
  EXPECT_FALSE(timer.Start(10, 1));     // a second start fails and leaves it running
  ASSERT_TRUE(counter.waitFor(3));
  timer.Stop();
  EXPECT_EQ(timer.Elapsed(false), 0u);
  const int stoppedAt = counter.ticks();
  // Stop waited for the handler: no tick follows, and it can start again.
  ASSERT_TRUE(timer.Start(10, 1));
  ASSERT_TRUE(counter.waitFor(stoppedAt + 1));
  EXPECT_FALSE(MultimediaTimer(true, 0).Start(0, 1));  // a period outside the accepted range
}

TEST(MultimediaTimer, ForeignTicksAndHandlerErrorsAreSwallowed) {
  TickCounter counter;
  MultimediaTimer timer(true, 0);
  timer.setOnTimer([&](MultimediaTimer&) {
    counter.tick();
    throw std::runtime_error("handler failed");
  });
  timer.Dispatch(12345);  // not running: another timer's tick
  EXPECT_EQ(counter.ticks(), 0);
  ASSERT_TRUE(timer.Start(5, 1));
  ASSERT_TRUE(counter.waitFor(2));  // the timer kept running through the errors
}

TEST(MultimediaTimer, OneShotFiresOnceAndIsNotStopped) {
  TickCounter counter;
  MultimediaTimer timer(false, 0);
  timer.setOnTimer([&](MultimediaTimer&) { counter.tick(); });
  ASSERT_TRUE(timer.Start(5, 1));
  ASSERT_TRUE(counter.waitFor(1));
  timer.Stop();
  EXPECT_NE(timer.Elapsed(false), 0u);
  EXPECT_FALSE(timer.Start(5, 1));
}

TEST(MultimediaTimer, DestroyingAWaitingOneShotCallsItOff) {
  TickCounter counter;
  {
    MultimediaTimer timer(false, 0);
    timer.setOnTimer([&](MultimediaTimer&) { counter.tick(); });
    ASSERT_TRUE(timer.Start(1000000, 1));
  }  // gone at once, not after a thousand seconds
  EXPECT_EQ(counter.ticks(), 0);
}

TEST(AutoScrollTicker, ABusyReceiverGetsOneTickNotABacklog) {
  TickCounter posted;
  AutoScrollTicker ticker([&] { posted.tick(); });
  ASSERT_TRUE(ticker.Start());
  ASSERT_TRUE(posted.waitFor(1));
  // The receiver is busy and handles nothing for 200 ms of the timer's clock.
  MultimediaTimer clock(true, 0);
  ASSERT_TRUE(clock.Start(1000, 1));
  while (clock.Elapsed(false) < 200) std::this_thread::yield();
  EXPECT_EQ(posted.ticks(), 1);
  ticker.TickHandled();
  ASSERT_TRUE(posted.waitFor(2));  // the next tick comes once the step is done
  ticker.Stop();
  EXPECT_FALSE(ticker.running());
  ASSERT_TRUE(ticker.Start());  // a restart posts again
  ASSERT_TRUE(posted.waitFor(3));
}

}  // namespace
}  // namespace orvane
