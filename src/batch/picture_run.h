#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "batch/batch_workers.h"
#include "batch/picture_jobs.h"

namespace orvane {

// Runs one picture job per row on two worker threads and reports each
// result on the thread that owns this object.
class PictureRun : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<JobResult(std::size_t row)>;
  PictureRun(std::size_t rows, Job job, QObject* parent = nullptr);
  ~PictureRun() override;

  // Starts no more jobs; the ones running finish and are reported.
  void Cancel();

 signals:
  void rowDone(int row, orvane::JobResult result);
  // Every started job has been reported.
  void finished();

 private:
  void PostDrain();
  // Emits the results that arrived, then the end once every job is reported.
  Q_INVOKABLE void DrainResults();

  std::mutex doneMutex_;
  std::vector<std::pair<std::size_t, JobResult>> done_;
  bool allDone_ = false;
  bool finishedSent_ = false;
  std::unique_ptr<BatchWorkers> workers_;
  // Waits for the workers and then reports the end, after every result.
  std::thread waiter_;
};

}  // namespace orvane
