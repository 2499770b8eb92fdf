#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace orvane {

// One job at a time on a thread of its own, for work done ahead of a step:
// the newest request replaces one not yet begun, and a result not taken
// before the next job begins is dropped. `Job::Serves(const Key&)` tells
// whether a job gives what a caller asks for with `key`. What passes
// between the threads passes under the lock.
template <typename Job, typename Key, typename Result>
class LatestJobWorker {
 public:
  // `work` runs on the worker; `onReady`, when given, there too after each result.
  explicit LatestJobWorker(std::function<Result(const Job&)> work, std::function<void()> onReady = {})
      : work_(std::move(work)), onReady_(std::move(onReady)), thread_([this] { Run(); }) {}
  ~LatestJobWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  LatestJobWorker(const LatestJobWorker&) = delete;
  LatestJobWorker& operator=(const LatestJobWorker&) = delete;

  // Does `job` next, unless the job at work or the result waiting serves `key`.
  void Request(Job job, const Key& key) {
    {
      std::lock_guard lock(mutex_);
      if ((working_ && working_->Serves(key)) || ReadyLocked(key)) return;
      queued_ = std::move(job);
    }
    wake_.notify_one();
  }
  // The result for `key`, waiting while it is being made; nothing when it
  // was not asked for. A request not yet begun is dropped: the taker does
  // the work sooner itself.
  std::optional<Result> Take(const Key& key) {
    std::unique_lock lock(mutex_);
    if (queued_ && queued_->Serves(key)) queued_.reset();
    done_.wait(lock, [&] { return !working_ || !working_->Serves(key); });
    return TakeLocked(key);
  }
  // The result only when it is ready now; requests stay as they are.
  std::optional<Result> TakeReady(const Key& key) {
    std::lock_guard lock(mutex_);
    return TakeLocked(key);
  }
  bool Ready(const Key& key) {
    std::lock_guard lock(mutex_);
    return ReadyLocked(key);
  }

 private:
  bool ReadyLocked(const Key& key) const { return ready_ && ready_->first.Serves(key); }
  std::optional<Result> TakeLocked(const Key& key) {
    if (!ReadyLocked(key)) return std::nullopt;
    std::optional<Result> taken(std::move(ready_->second));
    ready_.reset();
    return taken;
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || queued_; });
      if (stop_) return;
      working_ = std::exchange(queued_, std::nullopt);
      ready_.reset();  // what was not taken is not wanted any more
      const Job job = *working_;
      lock.unlock();
      Result result = work_(job);
      lock.lock();
      ready_.emplace(job, std::move(result));
      working_.reset();
      done_.notify_all();
      if (onReady_) {
        lock.unlock();
        onReady_();
        lock.lock();
      }
    }
  }

  const std::function<Result(const Job&)> work_;
  const std::function<void()> onReady_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::optional<Job> queued_;
  std::optional<Job> working_;
  std::optional<std::pair<Job, Result>> ready_;
  bool stop_ = false;
  std::thread thread_;  // last: starts after, and stops before, everything above
};

}  // namespace orvane
