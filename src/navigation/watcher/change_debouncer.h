#pragma once

#include <chrono>
#include <optional>

namespace orvane {

// When the folder watcher reports: once the folder has been quiet for the
// quiet period after a change, with the first change after a retarget
// ignored and nothing reported while paused. Plain state; the watcher
// thread drives it under its lock.
class ChangeDebouncer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ChangeDebouncer(std::chrono::milliseconds quiet) : quiet_(quiet) {}

  // The watcher was pointed at a folder: the next change is ignored, unless
  // it is the folder already watched.
  void Retargeted(bool sameFolder) { ignoreNext_ = !sameFolder; }
  // A new watcher reports the first change it sees.
  void ReportNext() { ignoreNext_ = false; }
  // Changes seen while paused are dropped.
  void SetPaused(bool paused) { paused_ = paused; }

  // One batch of changes read at `now`.
  void Changed(Clock::time_point now);
  // When the pending change is due (none when nothing is pending or paused).
  std::optional<Clock::time_point> DueAt() const;
  // True once when a pending change is due at `now`; it is then no longer pending.
  bool TakeDue(Clock::time_point now);

  bool ignoringNext() const { return ignoreNext_; }
  bool pending() const { return pending_; }

 private:
  std::chrono::milliseconds quiet_;
  bool ignoreNext_ = false;
  bool pending_ = false;
  bool paused_ = false;
  Clock::time_point lastChange_{};
};

}  // namespace orvane
