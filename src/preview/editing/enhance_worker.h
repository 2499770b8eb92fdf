#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "imaging/bitmap.h"
#include "imaging/processing/cancel_token.h"
#include "imaging/processing/processing_error.h"
#include "preview/editing/enhance_pipeline.h"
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

using EnhanceCompute =
    std::function<ProcessingResult<Bitmap>(const Bitmap&, const EnhanceSettings&, const CancelToken&)>;

// Recomputes working copies on a thread of its own, one at a time. A new
// request cancels the running one, whose result is dropped unseen, and
// starts as soon as the running one has stopped; of the requests arriving
// meanwhile only the latest waits (LatestRequest). So every outcome answers
// a position the user chose, and the last one shows about one recomputation
// after the last request. Outcomes are handed to `done` on the thread that
// owns this object. Destroying it waits for the running job and drops the
// waiting one.
class EnhanceWorker : public QObject {
  Q_OBJECT
 public:
  explicit EnhanceWorker(std::function<void(EnhanceOutcome)> done, EnhanceCompute compute = ComputeEnhancement,
                         QObject* parent = nullptr);
  ~EnhanceWorker() override;

  void Request(EnhanceJob job);
  // Forgets the waiting request and cancels the running one (the picture
  // they were for went away).
  void DropWaiting();
  // A request is running or waiting, or an outcome is on its way.
  bool busy() const;

 private:
  struct Numbered {
    EnhanceJob job;
    std::uint64_t number = 0;
  };

  Q_INVOKABLE void OnJobDone();
  void Run();

  std::function<void(EnhanceOutcome)> done_;
  EnhanceCompute compute_;
  // The number of the latest request; a running job whose number differs is cancelled.
  std::atomic<std::uint64_t> latest_{0};

  // Handed between the threads under the lock.
  mutable std::mutex lock_;
  std::condition_variable wake_;
  LatestRequest<Numbered> slot_;
  std::optional<Numbered> job_;  // handed out by the slot, not yet taken by the thread
  std::optional<EnhanceOutcome> outcome_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace orvane
