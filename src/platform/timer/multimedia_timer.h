#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace orvane {

// A precise periodic (or one-shot) timer on its own thread, paced with the
// steady clock. The handler runs on the timer thread: it should only post a
// message and return. Start, Stop and destruction belong to one thread (the
// user-interface thread).
class MultimediaTimer {
 public:
  using Handler = std::function<void(MultimediaTimer& sender)>;

  // Periods the timer accepts, in milliseconds.
  static constexpr std::uint32_t kMinPeriod = 1;
  static constexpr std::uint32_t kMaxPeriod = 1000000;

  explicit MultimediaTimer(bool periodic, std::uint8_t delivery = 0);
  ~MultimediaTimer();
  MultimediaTimer(const MultimediaTimer&) = delete;
  MultimediaTimer& operator=(const MultimediaTimer&) = delete;

  void setOnTimer(Handler handler);

  // Starts ticking every `delayMs` (once, for a one-shot timer). A running
  // timer, or a delay outside the accepted periods, is not started: false,
  // and nothing else happens.
  bool Start(std::uint32_t delayMs, std::uint32_t resolutionMs);
  // Milliseconds since the start (or the last reset); 0 when not running and
  // never 0 while running, so callers may use it as "is running".
  std::uint32_t Elapsed(bool reset);
  // Stops a running periodic timer and waits until its handler has returned;
  // no handler call follows. A one-shot timer is not stopped.
  void Stop();
  // 0: the longest period, 1: the shortest, anything else 0.
  std::uint32_t Capability(int which) const;

  // Runs the handler for the tick of timer `timerId`. A tick of another
  // timer, or an error raised by the handler, is dropped silently and the
  // timer keeps running.
  void Dispatch(std::uint32_t timerId);

 private:
  void Run(std::uint32_t id, std::uint32_t delayMs);
  void JoinThread();

  const bool periodic_;
  const std::uint8_t delivery_;
  const std::uint32_t resolution_;

  std::mutex handlerLock_;
  Handler onTimer_;

  std::atomic<std::uint32_t> timerId_{0};
  std::atomic<std::uint32_t> startMark_{0};
  std::mutex stopLock_;
  std::condition_variable stopSignal_;
  bool stopRequested_ = false;
  std::thread thread_;
};

}  // namespace orvane
