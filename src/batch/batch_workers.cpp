/*
 * Runs numbered jobs on a small pool of threads. Each thread takes the next index from a shared
 * atomic counter until the indexes run out or a cancel is seen.
 */
#include "batch/batch_workers.h"

#include <algorithm>

namespace orvane {

BatchWorkers::BatchWorkers(std::size_t count, Job job, std::function<void(std::size_t)> done, unsigned threads)
    : count_(count), job_(std::move(job)), done_(std::move(done)) {
  // At least one thread and never more threads than jobs. Asking for 2 threads with 1 job starts
  // one thread, and 0 jobs starts none.
  const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), count);
  for (std::size_t i = 0; i < wanted; ++i) threads_.emplace_back([this] { Run(); });
}

BatchWorkers::~BatchWorkers() {
  Cancel();
  Wait();
}

void BatchWorkers::Wait() {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void BatchWorkers::Run() {
  // The cancel flag is checked only between jobs, so a running job still finishes and reports.
  while (!cancelled_) {
    const std::size_t index = next_.fetch_add(1);
    if (index >= count_) return;
    job_(index);
    done_(index);
  }
}

}  // namespace orvane
