/*
 * Paces auto-scroll ticks with a periodic MultimediaTimer made on first Start; a tick is posted
 * only when ScrollTickReady flips from true to false.
 */
#include "platform/timer/auto_scroll_ticker.h"

namespace orvane {

bool AutoScrollTicker::Start() {
  if (!timer_) {
    timer_ = std::make_unique<MultimediaTimer>(true, 0);
    timer_->setOnTimer([this](MultimediaTimer&) {
      if (ScrollTickReady.exchange(false)) postTick_();
    });
  }
  // Start refuses a running timer, so a running one is stopped first.
  if (timer_->Elapsed(false) != 0) timer_->Stop();
  ScrollTickReady.store(true);
  if (timer_->Start(10, timer_->Capability(1))) return true;
  // Leaves the flag clear when the timer could not start.
  ScrollTickReady.store(false);
  return false;
}

void AutoScrollTicker::Stop() {
  if (timer_ && timer_->Elapsed(false) != 0) timer_->Stop();
}

bool AutoScrollTicker::running() { return timer_ && timer_->Elapsed(false) != 0; }

}  // namespace orvane
