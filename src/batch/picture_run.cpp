#include "batch/picture_run.h"

namespace orvane {

PictureRun::PictureRun(std::size_t rows, Job job, QObject* parent) : QObject(parent) {
  auto results = std::make_shared<std::vector<JobResult>>(rows);
  workers_ = std::make_unique<BatchWorkers>(
      rows, [job = std::move(job), results](std::size_t row) { (*results)[row] = job(row); },
      [this, results](std::size_t row) {
        // Queued to this object: dropped when it is gone, in order with finished().
        QMetaObject::invokeMethod(
            this, [this, row, result = (*results)[row]] { emit rowDone(static_cast<int>(row), result); },
            Qt::QueuedConnection);
      });
  waiter_ = std::thread([this] {
    workers_->Wait();
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
  });
}

PictureRun::~PictureRun() {
  workers_->Cancel();
  waiter_.join();
}

void PictureRun::Cancel() { workers_->Cancel(); }

}  // namespace orvane
