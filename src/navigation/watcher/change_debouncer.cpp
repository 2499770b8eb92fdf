/*
 * Records batches of changes and tells when the quiet period after the last one has passed; the
 * watcher polls DueAt for its timeout and TakeDue to decide whether to post.
 */
#include "navigation/watcher/change_debouncer.h"

namespace orvane {

void ChangeDebouncer::Changed(Clock::time_point now) {
  // While paused, a change neither counts nor uses up the ignore-next flag.
  if (paused_) return;
  if (ignoreNext_) {
    ignoreNext_ = false;
    return;
  }
  pending_ = true;
  // Each batch moves the due time later; for example, changes at 0 and 700 ms with a 1000 ms quiet
  // period fall due at 1700 ms.
  lastChange_ = now;
}

std::optional<ChangeDebouncer::Clock::time_point> ChangeDebouncer::DueAt() const {
  if (!pending_ || paused_) return std::nullopt;
  return lastChange_ + quiet_;
}

bool ChangeDebouncer::TakeDue(Clock::time_point now) {
  const auto due = DueAt();
  if (!due || now < *due) return false;
  pending_ = false;
  return true;
}

}  // namespace orvane
