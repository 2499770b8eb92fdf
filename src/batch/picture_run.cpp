/*
 * Runs picture jobs on BatchWorkers and hands each row's result to the object's own thread through
 * queued DrainResults calls. Those calls emit rowDone for each row, and finished once after every
 * worker has stopped.
 */
#include "batch/picture_run.h"

namespace orvane {

PictureRun::PictureRun(std::size_t rows, Job job, QObject* parent) : QObject(parent) {
  // Both lambdas share the results, and each row's slot is written only by the worker that ran
  // that row.
  auto results = std::make_shared<std::vector<JobResult>>(rows);
  workers_ = std::make_unique<BatchWorkers>(
      rows, [job = std::move(job), results](std::size_t row) { (*results)[row] = job(row); },
      [this, results](std::size_t row) {
        {
          const std::lock_guard<std::mutex> lock(doneMutex_);
          done_.emplace_back(row, (*results)[row]);
        }
        PostDrain();
      });
  // The waiter thread marks the end only after every worker has returned, so the last drain
  // delivers every rowDone before finished.
  waiter_ = std::thread([this] {
    workers_->Wait();
    {
      const std::lock_guard<std::mutex> lock(doneMutex_);
      allDone_ = true;
    }
    PostDrain();
  });
}

PictureRun::~PictureRun() {
  workers_->Cancel();
  waiter_.join();
}

void PictureRun::Cancel() { workers_->Cancel(); }

// The results travel under the mutex, not inside the queued call: the
// thread that reads them then sees every write the workers made.
void PictureRun::PostDrain() { QMetaObject::invokeMethod(this, "DrainResults", Qt::QueuedConnection); }

void PictureRun::DrainResults() {
  std::vector<std::pair<std::size_t, JobResult>> done;
  bool allDone = false;
  {
    const std::lock_guard<std::mutex> lock(doneMutex_);
    done.swap(done_);
    allDone = allDone_;
  }
  for (const auto& [row, result] : done) emit rowDone(static_cast<int>(row), result);
  // finishedSent_ makes finished fire only once, even when several drains see allDone.
  if (allDone && !finishedSent_) {
    finishedSent_ = true;
    emit finished();
  }
}

}  // namespace orvane
