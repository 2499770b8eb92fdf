#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/file_list/file_list.h"
#include "browser/thumbnail_cache/thumbnail_buffer.h"
#include "browser/thumbnail_worker/thumbnail_worker_plan.h"
#include "browser/thumbnail_cache/thumbnail_cache_session.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"

namespace orvane {

// What the folder sequence asks of a worker run.
struct ThumbnailRequest {
  QObject* Owner = nullptr;  // receives the events; must outlive the worker (null: none posted)
  std::string Folder;
  bool UseCache = true;
  int Start = 0;             // requested priority range [Start, End) and screenful
  int End = 0;
  int Screenful = 0;
  int Jobs = 1;              // threads making thumbnails; 0: one per core
};

// The progress counter the status bar draws.
struct ThumbProgress {
  int done = 0;
  int total = 0;
};

// What a run did; complete once the run has ended.
struct ThumbRunCounts {
  int handled = 0;    // files taken up (made, read from the cache, or failed)
  int made = 0;       // thumbnails made from the picture files
  int fromCache = 0;  // current thumbnails read from the cache
  std::int64_t elapsedMs = 0;
};

// The thumbnail worker of one folder listing: makes or reads the thumbnail
// of every listed file, the priority range first, and publishes each into
// the thumbnail buffer and the picture info into the list. It starts at
// construction and posts ThumbRangeDoneEvent / ThumbRunEndedEvent to the
// owner. While it lives, the list and the buffer must not be resized or
// reordered. Destroying it stops the run after the file each thread is on.
class ThumbnailWorker {
 public:
  ThumbnailWorker(const ThumbnailRequest& request, FileList& list, ThumbnailBuffer& buffer,
            const ThumbnailMaker& maker, ThumbnailCacheOpener openCache);
  ~ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // The id every event of this run carries; unique in the process.
  std::uint64_t runId() const { return runId_; }
  // The normalised priority range.
  const ThumbRange& range() const { return range_; }

  // Asks the run to stop before its next file; returns at once.
  void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
  // Waits until the run has ended. Main thread only.
  void WaitFor();
  bool ended() const { return ended_.load(std::memory_order_acquire); }

  ThumbProgress progress() const;
  ThumbRunCounts counts() const;

 private:
  struct Job;
  void Execute();
  void RunPool(const ThumbPlan& plan, ThumbnailCacheSession* session);
  void Handle(int position, ThumbnailCacheSession* session, ThumbnailScratch& scratch);
  void Completed(int position, const ThumbPlan& plan);
  void Post(std::unique_ptr<QEvent>& event);

  const std::uint64_t runId_;
  const ThumbnailRequest request_;
  FileList& list_;
  ThumbnailBuffer& buffer_;
  const ThumbnailMaker& maker_;
  ThumbnailCacheOpener openCache_;
  std::vector<CachedFile> files_;       // taken from the list at creation
  std::vector<std::int32_t> slots_;
  ThumbRange range_;
  int jobs_ = 1;

  std::mutex cacheLock_;                // one cache call at a time
  std::atomic<bool> terminated_{false};
  std::atomic<bool> ended_{false};
  std::atomic<std::size_t> next_{0};
  std::atomic<int> done_{0};
  std::atomic<int> made_{0};
  std::atomic<int> fromCache_{0};
  std::atomic<int> firstRangeDone_{0};
  std::atomic<int> screenfulDone_{0};
  std::atomic<std::int64_t> elapsedMs_{0};
  // Each posted at most once; a run's events are made with the run.
  std::unique_ptr<QEvent> screenfulEvent_, firstRangeEvent_, rangeDoneEvent_, endedEvent_;
  std::thread thread_;
};

}  // namespace orvane
