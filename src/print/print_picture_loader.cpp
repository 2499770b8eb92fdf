/*
 * Runs picture decoding on a pool of worker threads. Add gives each job a rising sequence number.
 * Each worker pops a job, decodes it outside the lock with its own PictureLoadContext, and stores
 * the result under that number. TakeResults hands out only the unbroken run starting at
 * nextHandedOut_, so a slow job holds back later ones that are already done. Cancel moves
 * nextHandedOut_ past every issued number, so late results are dropped.
 */
#include "print/print_picture_loader.h"

#include <algorithm>

namespace orvane {

PrintPictureLoader::PrintPictureLoader(std::function<void()> resultsReady, int threads)
    : resultsReady_(std::move(resultsReady)) {
  // At least one worker, even for a zero or negative count.
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Run(); });
}

PrintPictureLoader::~PrintPictureLoader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Queued jobs are dropped; decodes already running finish before join returns, and their
    // results are never taken.
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void PrintPictureLoader::Add(PrintPictureJob job) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(nextSequence_++, std::move(job));
  }
  wake_.notify_one();
}

std::vector<PrintPictureResult> PrintPictureLoader::TakeResults() {
  std::lock_guard lock(mutex_);
  std::vector<PrintPictureResult> taken;
  for (;;) {
    // Looks for the next sequence only, so results finished out of order wait in done_ until the
    // gap is filled.
    auto next = std::find_if(done_.begin(), done_.end(),
                             [this](const auto& entry) { return entry.first == nextHandedOut_; });
    if (next == done_.end()) break;
    taken.push_back(std::move(next->second));
    done_.erase(next);
    ++nextHandedOut_;
  }
  return taken;
}

void PrintPictureLoader::Cancel() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  done_.clear();
  // Results of jobs still running carry sequences below this and are dropped.
  nextHandedOut_ = nextSequence_;
}

int PrintPictureLoader::Outstanding() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(nextSequence_ - nextHandedOut_);
}

void PrintPictureLoader::Run() {
  PictureLoadContext context;
  for (;;) {
    std::pair<long, PrintPictureJob> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over queued work, so no new decode starts once the destructor has begun.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    PrintPictureResult result{job.second, DecodeForPrint(job.second.path, job.second.need, context)};
    {
      std::lock_guard lock(mutex_);
      // The job was cancelled while decoding: its result is discarded and resultsReady is not
      // called.
      if (job.first < nextHandedOut_) continue;
      done_.emplace_back(job.first, std::move(result));
    }
    // Called outside the lock, so the callback may call TakeResults directly.
    resultsReady_();
  }
}

}  // namespace orvane
