#include "preview/fitted_rows_scaler.h"

#include <QRect>

#include <algorithm>
#include <utility>

namespace orvane {
namespace {

// Drawn rows rendered at a time: small enough to follow the decoder closely.
constexpr int kBandRows = 16;

}  // namespace

FittedRowsScaler::FittedRowsScaler(DrawnSize drawnSize) : drawnSize_(std::move(drawnSize)) {}

FittedRowsScaler::~FittedRowsScaler() { Stop(); }

void FittedRowsScaler::Begin(const PackedDib& dib) {
  Stop();
  const Bgr24Rows rows = RowsOf(dib);
  if (rows.empty()) return;
  const QSize scaled = drawnSize_({rows.width, rows.height});
  // Only a shrink is scaled as the rows come; an enlargement is left to the drawing.
  if (scaled.isEmpty() || scaled.width() > rows.width || scaled.height() > rows.height) return;
  rows_ = rows;
  scaled_ = scaled;
  image_ = QImage(scaled, QImage::Format_RGB32);
  done_ = 0;
  abandoned_ = false;
  thread_ = std::thread([this] { Run(); });
}

void FittedRowsScaler::RowsDone(std::int32_t count) {
  {
    std::lock_guard lock(mutex_);
    done_ = count;
  }
  more_.notify_one();
}

void FittedRowsScaler::Abandon() { Stop(); }

void FittedRowsScaler::Stop() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  more_.notify_one();
  if (thread_.joinable()) thread_.join();
  rows_ = {};
}

std::optional<QImage> FittedRowsScaler::Finish(const PackedDib& loaded) {
  if (!thread_.joinable()) return std::nullopt;
  const Bgr24Rows rows = RowsOf(loaded);
  if (rows.top != rows_.top || rows.width != rows_.width || rows.height != rows_.height || rows.step != rows_.step) {
    Stop();
    return std::nullopt;
  }
  // Rows a short file left unwritten are drawn as the picture holds them.
  RowsDone(rows.height);
  thread_.join();
  rows_ = {};
  return std::move(image_);
}

void FittedRowsScaler::Run() {
  const std::int64_t height = scaled_.height();
  for (int top = 0; top < scaled_.height(); top += kBandRows) {
    const int bottom = std::min<int>(top + kBandRows, scaled_.height());
    // The source rows under drawn rows up to `bottom` (see the scaler's taps).
    const auto needed = static_cast<std::int32_t>((bottom * std::int64_t{rows_.height} + height - 1) / height);
    {
      std::unique_lock lock(mutex_);
      more_.wait(lock, [&] { return abandoned_ || done_ >= needed; });
      if (abandoned_) return;
    }
    scaler_.Render(rows_, scaled_, QRect(0, top, scaled_.width(), bottom - top), image_, QPoint(0, top));
  }
}

}  // namespace orvane
