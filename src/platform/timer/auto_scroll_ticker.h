#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/timer/multimedia_timer.h"

namespace orvane {

// The 10 ms tick of the grid's automatic scrolling. The timer thread posts a
// tick only while `ScrollTickReady` is set and clears it as it posts; the
// tick's handler sets it again when its step is done. So at most one tick
// waits for the user-interface thread, however busy that thread is.
class AutoScrollTicker {
 public:
  // `postTick` posts the tick message to the main window (from the timer thread).
  explicit AutoScrollTicker(std::function<void()> postTick) : postTick_(std::move(postTick)) {}

  // Starts ticking (restarting a running timer); false when the timer cannot run.
  bool Start();
  // Stops ticking; no tick is posted after it returns.
  void Stop();
  bool running();

  // The tick handler calls this when its step is done.
  void TickHandled() { ScrollTickReady.store(true); }

  std::atomic<bool> ScrollTickReady{false};

 private:
  std::function<void()> postTick_;
  std::unique_ptr<MultimediaTimer> timer_;  // made on first start, kept until the end
};

}  // namespace orvane
