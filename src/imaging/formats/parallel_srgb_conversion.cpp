#include "imaging/formats/parallel_srgb_conversion.h"

#include <algorithm>
#include <system_error>

namespace orvane {
namespace {

// Below this a second thread costs more than it saves.
constexpr std::int64_t kThreadedPixels = 1 << 20;
// Rows the worker waits for before it wakes: few wake-ups, a short tail.
constexpr std::int32_t kBandRows = 64;

}  // namespace

ParallelSrgbConversion::ParallelSrgbConversion(const MatrixShaperToSrgb& conversion) : conversion_(conversion) {}

ParallelSrgbConversion::~ParallelSrgbConversion() { StopWorker(); }

void ParallelSrgbConversion::Begin(const PackedDib& dib) {
  // The rows are the decoder's own picture; watchers are handed it read-only.
  top_ = const_cast<std::uint8_t*>(dib.row(0));
  rowStep_ = -static_cast<std::ptrdiff_t>(dib.stride());
  width_ = dib.width();
  height_ = dib.height();
  if (static_cast<std::int64_t>(width_) * height_ < kThreadedPixels) return;
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread to be had: Finish converts everything on this one.
  }
}

void ParallelSrgbConversion::RowsDone(std::int32_t count) {
  if (!worker_.joinable()) return;
  std::lock_guard lock(mutex_);
  ready_ = count;
  if (ready_ - next_ >= kBandRows) rowsCame_.notify_one();
}

void ParallelSrgbConversion::Abandon() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  StopWorker();
}

void ParallelSrgbConversion::Finish() {
  {
    std::lock_guard lock(mutex_);
    ready_ = height_;
    finishing_ = true;
  }
  rowsCame_.notify_one();
  for (Band band = ClaimBand(kBandRows); band.first < band.end; band = ClaimBand(kBandRows)) ConvertBand(band);
  StopWorker();
}

ParallelSrgbConversion::Band ParallelSrgbConversion::ClaimBand(std::int32_t rows) {
  std::lock_guard lock(mutex_);
  const Band band{next_, std::min(ready_, next_ + rows)};
  next_ = std::max(next_, band.end);
  return band;
}

void ParallelSrgbConversion::ConvertBand(Band band) const {
  conversion_.ConvertRows(top_ + band.first * rowStep_, rowStep_, width_, band.end - band.first);
}

void ParallelSrgbConversion::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    rowsCame_.wait(lock, [this] { return abandoned_ || finishing_ || ready_ - next_ >= kBandRows; });
    if (abandoned_ || next_ >= height_) return;
    // While the decoder runs, everything ready at once, so a worker that fell
    // behind catches up in one go; after it, bands, so both cores share the rest.
    const Band band{next_, finishing_ ? std::min(ready_, next_ + kBandRows) : ready_};
    next_ = band.end;
    lock.unlock();
    ConvertBand(band);
    lock.lock();
  }
}

void ParallelSrgbConversion::StopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    if (!finishing_) abandoned_ = true;
  }
  rowsCame_.notify_one();
  worker_.join();
}

void ConvertPictureToSrgb(PackedDib& dib, const MatrixShaperToSrgb& conversion) {
  if (dib.empty() || dib.bitsPerPixel() != 24) return;
  ParallelSrgbConversion parallel(conversion);
  parallel.Begin(dib);
  parallel.Finish();
}

}  // namespace orvane
