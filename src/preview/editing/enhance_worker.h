#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "imaging/bitmap.h"
#include "imaging/processing/processing_error.h"
#include "preview/editing/enhance_settings.h"
#include "preview/editing/latest_request.h"

namespace orvane {

// One recomputation of the working copy: the base it starts from, the
// positions chosen, and the base's generation, by which a result for a base
// that was since replaced is recognised and dropped.
struct EnhanceJob {
  std::shared_ptr<const Bitmap> base;
  EnhanceSettings settings;
  std::uint64_t baseGeneration = 0;
};

struct EnhanceOutcome {
  ProcessingResult<Bitmap> picture = Fail(ProcessingError::kNoPicture);
  EnhanceSettings settings;
  std::uint64_t baseGeneration = 0;
};

// Recomputes working copies on a thread of its own, one at a time. While
// one runs, only the latest request waits (LatestRequest); each outcome is
// handed to `done` on the thread that owns this object. Destroying it waits
// for the running job and drops the waiting one.
class EnhanceWorker : public QObject {
  Q_OBJECT
 public:
  explicit EnhanceWorker(std::function<void(EnhanceOutcome)> done, QObject* parent = nullptr);
  ~EnhanceWorker() override;

  void Request(EnhanceJob job);
  // Forgets the waiting request; the running one still reports.
  void DropWaiting();
  bool busy() const { return slot_.running(); }

 private:
  Q_INVOKABLE void OnJobDone();
  void Run();

  std::function<void(EnhanceOutcome)> done_;
  LatestRequest<EnhanceJob> slot_;  // GUI thread only

  // Handed between the threads under the lock.
  std::mutex lock_;
  std::condition_variable wake_;
  std::optional<EnhanceJob> job_;
  std::optional<EnhanceOutcome> outcome_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orvane
