/*
 * Runs enhancement jobs on one background thread and hands the results back to the owner's thread.
 * Request numbers each job from latest_ and offers it to the LatestRequest slot; a job the slot
 * starts goes into job_, and the thread is woken. The thread computes with a CancelToken tied to
 * latest_ and the job's number, so any later Request, DropWaiting or the destructor cancels it. It
 * then takes the slot's waiting job, stores the outcome unless it was cancelled, and queues
 * OnJobDone, which calls done_ on the object's thread.
 */
#include "preview/editing/enhance_worker.h"

#include <utility>

namespace orvane {

// thread_ is declared last, so every other member is initialised before Run starts.
EnhanceWorker::EnhanceWorker(std::function<void(EnhanceOutcome)> done, EnhanceCompute compute, QObject* parent)
    : QObject(parent), done_(std::move(done)), compute_(std::move(compute)), thread_([this] { Run(); }) {}

EnhanceWorker::~EnhanceWorker() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  // The running job stops at its next band of rows.
  latest_.fetch_add(1, std::memory_order_acq_rel);
  wake_.notify_one();
  thread_.join();
}

void EnhanceWorker::Request(EnhanceJob job) {
  {
    std::lock_guard guard(lock_);
    const std::uint64_t number = latest_.fetch_add(1, std::memory_order_acq_rel) + 1;
    std::optional<Numbered> start = slot_.Offer({std::move(job), number});
    if (!start) return;
    job_ = std::move(start);
  }
  wake_.notify_one();
}

void EnhanceWorker::DropWaiting() {
  std::lock_guard guard(lock_);
  slot_.DropWaiting();
  latest_.fetch_add(1, std::memory_order_acq_rel);
}

bool EnhanceWorker::busy() const {
  std::lock_guard guard(lock_);
  return slot_.running() || outcome_.has_value();
}

void EnhanceWorker::Run() {
  for (;;) {
    Numbered next;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || job_.has_value(); });
      if (stopping_) return;
      next = std::move(*job_);
      job_.reset();
    }
    ProcessingResult<Bitmap> picture = compute_(*next.job.base, next.job.settings, CancelToken(latest_, next.number));
    // Drops this job's share of the base before the outcome is stored.
    next.job.base.reset();
    const bool cancelled = !picture && picture.error() == ProcessingError::kCancelled;
    {
      std::lock_guard guard(lock_);
      // The waiting request, if any, runs next on this thread without a round trip.
      job_ = slot_.Finished();
      if (cancelled) continue;
      // An outcome not yet taken is older: the newer one replaces it.
      outcome_ = EnhanceOutcome{std::move(picture), next.job.settings, next.job.baseGeneration};
    }
    QMetaObject::invokeMethod(this, "OnJobDone", Qt::QueuedConnection);
  }
}

void EnhanceWorker::OnJobDone() {
  std::optional<EnhanceOutcome> outcome;
  {
    std::lock_guard guard(lock_);
    outcome = std::exchange(outcome_, std::nullopt);
  }
  if (outcome) done_(std::move(*outcome));
}

}  // namespace orvane
