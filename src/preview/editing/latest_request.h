#pragma once

#include <optional>
#include <utility>

namespace orvane {

// Who runs next when requests come faster than they are served: one runs at
// a time, and of those that arrive meanwhile only the latest waits; older
// waiting ones are dropped unseen. So a slider dragged across a slow picture
// never queues work, and every result shown answers a position the user
// chose. Plain bookkeeping; the owner guards it and starts what it hands out.
template <typename Request>
class LatestRequest {
 public:
  // The request to start now, or nothing when one is running: then it
  // waits in place of any request that was waiting.
  std::optional<Request> Offer(Request request) {
    if (running_) {
      waiting_ = std::move(request);
      return std::nullopt;
    }
    running_ = true;
    return request;
  }

  // The running request is done: the waiting one, which now runs, or
  // nothing, and the slot is idle.
  std::optional<Request> Finished() {
    std::optional<Request> next = std::exchange(waiting_, std::nullopt);
    running_ = next.has_value();
    return next;
  }

  // Forgets the waiting request (the picture it was for went away).
  void DropWaiting() { waiting_.reset(); }

  bool running() const { return running_; }
  bool waiting() const { return waiting_.has_value(); }

 private:
  bool running_ = false;
  std::optional<Request> waiting_;
};

}  // namespace orvane
