#include "preview/picture_read_ahead.h"

#include <utility>

namespace orvane {

PictureReadAhead::PictureReadAhead(const PictureReaders& readers, const ImageLimits& limits) {
  context_.readers = &readers;
  context_.limits = limits;
  thread_ = std::thread([this] { Run(); });
}

PictureReadAhead::~PictureReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PictureReadAhead::Request(const std::string& path, PictureSize target, DrawnSizeOf drawnSize) {
  {
    std::lock_guard lock(mutex_);
    if ((working_ && working_->Serves(path, target)) ||
        (ready_ && Job{ready_->path, ready_->target, {}}.Serves(path, target)))
      return;
    queued_ = Job{path, target, std::move(drawnSize)};
  }
  wake_.notify_one();
}

bool PictureReadAhead::Ready(const std::string& path, PictureSize target) {
  std::lock_guard lock(mutex_);
  return ready_ && Job{ready_->path, ready_->target, {}}.Serves(path, target);
}

std::optional<PreparedPicture> PictureReadAhead::Take(const std::string& path, PictureSize target) {
  std::unique_lock lock(mutex_);
  if (queued_ && queued_->Serves(path, target)) queued_.reset();  // the taker reads it sooner itself
  done_.wait(lock, [&] { return !working_ || !working_->Serves(path, target); });
  return TakeReadyLocked(path, target);
}

std::optional<PreparedPicture> PictureReadAhead::TakeReady(const std::string& path, PictureSize target) {
  std::lock_guard lock(mutex_);
  return TakeReadyLocked(path, target);
}

std::optional<PreparedPicture> PictureReadAhead::TakeReadyLocked(const std::string& path, PictureSize target) {
  if (!ready_ || !Job{ready_->path, ready_->target, {}}.Serves(path, target)) return std::nullopt;
  std::optional<PreparedPicture> taken = std::move(ready_);
  ready_.reset();
  return taken;
}

void PictureReadAhead::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || queued_; });
    if (stop_) return;
    working_ = std::move(queued_);
    queued_.reset();
    ready_.reset();  // what was not taken is not wanted any more
    const Job job = *working_;
    lock.unlock();
    PreparedPicture prepared = LoadForPreview(job.path, job.target, context_, job.drawnSize);
    lock.lock();
    ready_ = std::move(prepared);
    working_.reset();
    done_.notify_all();
    QMetaObject::invokeMethod(this, "Announce", Qt::QueuedConnection);
  }
}

}  // namespace orvane
