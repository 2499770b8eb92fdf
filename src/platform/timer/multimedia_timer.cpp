#include "platform/timer/multimedia_timer.h"

#include <chrono>
#include <stdexcept>

namespace orvane {
namespace {

std::uint32_t NowMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t NextTimerId() {
  static std::atomic<std::uint32_t> next{1};
  std::uint32_t id = next.fetch_add(1, std::memory_order_relaxed);
  if (id == 0) id = next.fetch_add(1, std::memory_order_relaxed);
  return id;
}

}  // namespace

MultimediaTimer::MultimediaTimer(bool periodic, std::uint8_t delivery)
    : periodic_(periodic), delivery_(delivery), resolution_(kMinPeriod) {}

MultimediaTimer::~MultimediaTimer() {
  Stop();
  // A one-shot still waiting is called off: the owner is going away, and
  // waiting for a long delay would hang whoever destroys it.
  {
    std::lock_guard lock(stopLock_);
    stopRequested_ = true;
  }
  stopSignal_.notify_all();
  JoinThread();
  std::lock_guard lock(handlerLock_);
  onTimer_ = nullptr;
}

void MultimediaTimer::setOnTimer(Handler handler) {
  std::lock_guard lock(handlerLock_);
  onTimer_ = std::move(handler);
}

bool MultimediaTimer::Start(std::uint32_t delayMs, std::uint32_t resolutionMs) {
  (void)resolutionMs;  // the steady clock needs no raised system resolution
  if (timerId_.load() != 0) return false;
  if (delivery_ != 0 || delayMs < kMinPeriod || delayMs > kMaxPeriod) return false;
  JoinThread();  // a thread left by a stop from inside the handler
  startMark_.store(NowMs());
  const std::uint32_t id = NextTimerId();
  {
    std::lock_guard lock(stopLock_);
    stopRequested_ = false;
  }
  timerId_.store(id);
  thread_ = std::thread([this, id, delayMs] { Run(id, delayMs); });
  return true;
}

std::uint32_t MultimediaTimer::Elapsed(bool reset) {
  if (timerId_.load() == 0) return 0;
  const std::uint32_t now = NowMs();
  const std::uint32_t start = reset ? startMark_.exchange(now) : startMark_.load();
  const std::uint32_t elapsed = now - start;  // modulo 2^32, as the counter wraps
  return elapsed == 0 ? 1 : elapsed;
}

void MultimediaTimer::Stop() {
  if (timerId_.load() == 0 || !periodic_) return;
  {
    std::lock_guard lock(stopLock_);
    stopRequested_ = true;
  }
  stopSignal_.notify_all();
  timerId_.store(0);
  if (std::this_thread::get_id() != thread_.get_id()) JoinThread();
}

std::uint32_t MultimediaTimer::Capability(int which) const {
  switch (which) {
    case 0: return kMaxPeriod;
    case 1: return kMinPeriod;
    default: return 0;
  }
}

void MultimediaTimer::Dispatch(std::uint32_t timerId) {
  try {
    if (timerId != timerId_.load()) throw std::runtime_error("Own: Error in MMTimer function.");
    Handler handler;
    {
      std::lock_guard lock(handlerLock_);
      handler = onTimer_;
    }
    if (handler) handler(*this);
  } catch (...) {
    // Nothing is shown and the timer keeps running.
  }
}

void MultimediaTimer::Run(std::uint32_t id, std::uint32_t delayMs) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(delayMs);
  auto next = Clock::now() + period;
  for (;;) {
    {
      std::unique_lock lock(stopLock_);
      if (stopSignal_.wait_until(lock, next, [this] { return stopRequested_; })) return;
    }
    Dispatch(id);
    if (!periodic_) return;
    next += period;
    // A late tick is not made up for with a burst of ticks.
    if (const auto now = Clock::now(); next < now) next = now + period;
  }
}

void MultimediaTimer::JoinThread() {
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

}  // namespace orvane
