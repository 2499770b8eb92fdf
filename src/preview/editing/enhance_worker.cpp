#include "preview/editing/enhance_worker.h"

#include <utility>

#include "preview/editing/enhance_pipeline.h"

namespace orvane {

EnhanceWorker::EnhanceWorker(std::function<void(EnhanceOutcome)> done, QObject* parent)
    : QObject(parent), done_(std::move(done)), thread_([this] { Run(); }) {}

EnhanceWorker::~EnhanceWorker() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void EnhanceWorker::Request(EnhanceJob job) {
  std::optional<EnhanceJob> start = slot_.Offer(std::move(job));
  if (!start) return;
  {
    std::lock_guard guard(lock_);
    job_ = std::move(start);
  }
  wake_.notify_one();
}

void EnhanceWorker::DropWaiting() { slot_.DropWaiting(); }

void EnhanceWorker::Run() {
  for (;;) {
    EnhanceJob job;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || job_.has_value(); });
      if (stopping_) return;
      job = std::move(*job_);
      job_.reset();
    }
    EnhanceOutcome outcome{ComputeEnhancement(*job.base, job.settings), job.settings, job.baseGeneration};
    job.base.reset();
    {
      std::lock_guard guard(lock_);
      outcome_ = std::move(outcome);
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
  if (!outcome) return;
  if (std::optional<EnhanceJob> next = slot_.Finished()) {
    {
      std::lock_guard guard(lock_);
      job_ = std::move(next);
    }
    wake_.notify_one();
  }
  done_(std::move(*outcome));
}

}  // namespace orvane
