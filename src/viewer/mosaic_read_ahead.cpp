#include "viewer/mosaic_read_ahead.h"

#include <utility>

namespace orvane {

MosaicReadAhead::MosaicReadAhead(const PictureReaders& readers, const ImageLimits& limits) {
  context_.readers = &readers;
  context_.limits = limits;
  thread_ = std::thread([this] { Run(); });
}

MosaicReadAhead::~MosaicReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void MosaicReadAhead::Request(std::vector<std::string> files, const Look& look) {
  Job job{std::move(files), look};
  {
    std::lock_guard lock(mutex_);
    if (working_ == job || readyJob_ == job) return;
    queued_ = std::move(job);
  }
  wake_.notify_one();
}

bool MosaicReadAhead::Ready(const std::vector<std::string>& files, const Look& look) {
  std::lock_guard lock(mutex_);
  return readyJob_ == Job{files, look};
}

std::optional<QImage> MosaicReadAhead::Take(const std::vector<std::string>& files, const Look& look) {
  const Job job{files, look};
  std::unique_lock lock(mutex_);
  if (queued_ == job) queued_.reset();
  done_.wait(lock, [&] { return working_ != job; });
  if (readyJob_ != job) return std::nullopt;
  readyJob_.reset();
  return std::exchange(ready_, QImage());
}

void MosaicReadAhead::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || queued_; });
    if (stop_) return;
    working_ = std::exchange(queued_, std::nullopt);
    // What was not taken is not wanted any more.
    readyJob_.reset();
    ready_ = QImage();
    const Job job = *working_;
    lock.unlock();
    QImage page(job.look.size, QImage::Format_RGB32);
    page.fill(job.look.background);
    composer_.Compose(page, job.look.grid, job.files, job.look.highQuality, job.look.background, context_);
    lock.lock();
    ready_ = std::move(page);
    readyJob_ = job;
    working_.reset();
    done_.notify_all();
  }
}

}  // namespace orvane
