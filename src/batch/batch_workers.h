#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace orvane {

// Runs `count` numbered jobs on a few threads. Each job's end is reported
// through `done` on the thread that ran it. Cancel() lets the jobs already
// running finish and starts no more.
class BatchWorkers {
 public:
  using Job = std::function<void(std::size_t index)>;

  BatchWorkers(std::size_t count, Job job, std::function<void(std::size_t index)> done,
               unsigned threads = 2);
  // Cancels and waits.
  ~BatchWorkers();
  BatchWorkers(const BatchWorkers&) = delete;
  BatchWorkers& operator=(const BatchWorkers&) = delete;

  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  // Waits until every thread has stopped.
  void Wait();

 private:
  void Run();

  const std::size_t count_;
  const Job job_;
  const std::function<void(std::size_t)> done_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> cancelled_{false};
  std::vector<std::thread> threads_;
};

}  // namespace orvane
