/*
 * Runs one folder's thumbnail pass on its own thread. The constructor snapshots the list,
 * normalises the range and starts Execute, which opens the cache if asked and hands a planned
 * order to RunPool. Pool threads claim positions through the shared next_ counter. Handle reads a
 * current thumbnail from the cache or makes one, and publishes the bytes to the buffer and the
 * info to the list. Completed posts the range events when their counts are reached.
 */
#include "browser/thumbnail_worker/thumbnail_worker.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

#include "browser/thumbnail_worker/thumbnail_worker_events.h"
#include "common/crc32.h"

namespace orvane {
namespace {

std::uint64_t NextRunId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

ThumbnailWorker::ThumbnailWorker(const ThumbnailRequest& request, FileList& list, ThumbnailBuffer& buffer,
                     const ThumbnailMaker& maker, ThumbnailCacheOpener openCache)
    : runId_(NextRunId()),
      request_(request),
      list_(list),
      buffer_(buffer),
      maker_(maker),
      openCache_(std::move(openCache)) {
  // The threads take file data from these copies, made now on the creating thread.
  files_.reserve(list.size());
  slots_.reserve(list.size());
  for (const FileRecord& r : list.records()) {
    files_.push_back({r.Name, r.Size, r.FileTime});
    slots_.push_back(r.ThumbSlot);
  }
  const int count = static_cast<int>(files_.size());
  range_ = NormaliseThumbRange(count, request.Start, request.End, request.Screenful);
  // hardware_concurrency may report 0, hence the clamp to one thread.
  jobs_ = request.Jobs > 0 ? request.Jobs : static_cast<int>(std::thread::hardware_concurrency());
  if (jobs_ < 1) jobs_ = 1;
  if (request.Owner) {
    screenfulEvent_ = std::make_unique<ThumbRangeDoneEvent>(runId_, true);
    firstRangeEvent_ = std::make_unique<ThumbRangeDoneEvent>(runId_, false);
    rangeDoneEvent_ = std::make_unique<ThumbRangeDoneEvent>(runId_, false);
    endedEvent_ = std::make_unique<ThumbRunEndedEvent>(runId_);
  }
  // Started last, after every member Execute reads is set.
  thread_ = std::thread([this] { Execute(); });
}

ThumbnailWorker::~ThumbnailWorker() {
  // Stops after the file each thread is on, then joins; the pool threads are joined inside
  // Execute.
  Terminate();
  WaitFor();
}

void ThumbnailWorker::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

ThumbProgress ThumbnailWorker::progress() const {
  return {done_.load(std::memory_order_relaxed), static_cast<int>(files_.size())};
}

ThumbRunCounts ThumbnailWorker::counts() const {
  return {done_.load(std::memory_order_relaxed), made_.load(std::memory_order_relaxed),
          fromCache_.load(std::memory_order_relaxed), elapsedMs_.load(std::memory_order_relaxed)};
}

void ThumbnailWorker::Post(std::unique_ptr<QEvent>& event) {
  // Releasing the pointer makes each event go out at most once; Qt takes ownership of a posted
  // event.
  if (event) QCoreApplication::postEvent(request_.Owner, event.release());
}

void ThumbnailWorker::Execute() {
  const auto start = std::chrono::steady_clock::now();
  if (!terminated_.load(std::memory_order_relaxed)) {
    const int count = static_cast<int>(files_.size());
    if (request_.UseCache) {
      // Without a usable cache the run makes nothing: the grid shows the
      // files without pictures rather than spending the time on every visit.
      std::unique_ptr<ThumbnailCacheSession> session = openCache_ ? openCache_(request_.Folder) : nullptr;
      if (session) {
        const bool fresh = session->storageIsNew();
        // A new storage first gets a placeholder for each file and is then filled in list order.
        if (fresh) session->CreatePlaceholders(files_);
        RunPool(PlanThumbOrder(count, range_, fresh ? ThumbRunKind::NewStorage : ThumbRunKind::Cached),
                session.get());
        session->Commit();
      }
    } else {
      RunPool(PlanThumbOrder(count, range_, ThumbRunKind::Uncached), nullptr);
    }
  }
  // Posted in every case, also after Terminate or when no session opened.
  Post(rangeDoneEvent_);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  elapsedMs_.store(elapsed.count(), std::memory_order_relaxed);
  // Stored after the elapsed time with release order, so a caller that sees ended() true also sees
  // the final counts.
  ended_.store(true, std::memory_order_release);
  Post(endedEvent_);
}

void ThumbnailWorker::RunPool(const ThumbPlan& plan, ThumbnailCacheSession* session) {
  const auto work = [this, &plan, session] {
    ThumbnailScratch scratch;
    while (!terminated_.load(std::memory_order_relaxed)) {
      const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
      if (i >= plan.order.size()) break;
      Handle(plan.order[i], session, scratch);
      Completed(plan.order[i], plan);
    }
  };
  // The calling thread works too, so one thread fewer is started; an empty order gives -1 and
  // starts none.
  const int helpers = std::min<int>(jobs_, static_cast<int>(plan.order.size())) - 1;
  std::vector<std::thread> pool;
  for (int t = 0; t < helpers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

void ThumbnailWorker::Handle(int position, ThumbnailCacheSession* session, ThumbnailScratch& scratch) {
  // Counted when taken up, so failed files also count as handled.
  done_.fetch_add(1, std::memory_order_relaxed);
  const auto p = static_cast<std::size_t>(position);
  const CachedFile& file = files_[p];
  const auto slot = static_cast<std::size_t>(slots_[p]);
  if (session) {
    std::optional<CacheHit> hit;
    {
      // The session serves one thread at a time, while making thumbnails outside the lock still
      // runs in parallel.
      std::lock_guard lock(cacheLock_);
      hit = session->ReadThumbnail(file);
    }
    if (hit) {
      list_.setPicture(p, std::move(hit->Info));
      // A hit is published under its stored key; a made thumbnail is published under the CRC-32 of
      // the file name.
      buffer_.publish(slot, hit->Key, hit->Bytes);
      fromCache_.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
  MadeThumbnail made;
  try {
    made = maker_.Make(JoinPath(request_.Folder, file.Name), scratch);
  } catch (const std::exception&) {
    made = {};  // a picture that cannot be made leaves its cell empty
  }
  if (made.Info) list_.setPicture(p, *made.Info);
  if (made.Bytes.empty()) return;
  made_.fetch_add(1, std::memory_order_relaxed);
  // Shown even when storing fails.
  buffer_.publish(slot, Crc32OfText(file.Name), made.Bytes);
  if (session) {
    // The stored record takes the list's current info for the file, including what was just set.
    const PictureInfo info = list_.picture(p);
    std::lock_guard lock(cacheLock_);
    session->WriteThumbnail(file, info, made.Bytes);
  }
}

void ThumbnailWorker::Completed(int position, const ThumbPlan& plan) {
  const ThumbRange& r = range_;
  if (position >= r.start && position < r.start + r.screenful &&
      screenfulDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == r.screenful)
    Post(screenfulEvent_);
  if (plan.firstRangeLength > 0 && position >= r.start && position < r.end &&
      firstRangeDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == plan.firstRangeLength)
    Post(firstRangeEvent_);
}

}  // namespace orvane
