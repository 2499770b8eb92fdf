#include "viewer/mosaic_page.h"

#include <QPainter>

#include <cstddef>
#include <mutex>
#include <thread>

#include "imaging/draw/draw_picture_in_box.h"

namespace orvane {
namespace {

// The cells still to draw, handed out one at a time.
class CellQueue {
 public:
  explicit CellQueue(int count) : count_(count) {}
  // The next cell; -1 when none is left.
  int Take() {
    std::lock_guard lock(mutex_);
    return next_ < count_ ? next_++ : -1;
  }

 private:
  std::mutex mutex_;
  int next_ = 0;
  int count_;
};

}  // namespace

void MosaicPageComposer::Compose(QImage& page, const MosaicGrid& grid, const std::vector<std::string>& files,
                                 bool highQuality, const QColor& background, PictureLoadContext& context) {
  const int count = std::min(grid.cellCount(), static_cast<int>(files.size()));
  std::vector<QImage> cells(static_cast<std::size_t>(count));
  CellQueue queue(count);
  // Each cell image is written by the thread that took the cell, and read
  // only after both threads are done.
  const auto drawCells = [&](PictureLoadContext& loads) {
    for (int i = queue.Take(); i >= 0; i = queue.Take()) {
      const std::string& file = files[static_cast<std::size_t>(i)];
      if (file.empty()) continue;
      const QRect box = MosaicCellRect(grid, i);
      QImage cell(box.size(), QImage::Format_RGB32);
      cell.fill(background);
      QPainter painter(&cell);
      painter.setBrush(background);
      DrawPictureInBox(file, painter, QRect(QPoint(0, 0), box.size()), highQuality, loads);
      painter.end();
      cells[static_cast<std::size_t>(i)] = std::move(cell);
    }
  };
  PictureLoadContext workerLoads;
  workerLoads.readers = context.readers;
  workerLoads.limits = context.limits;
  std::thread worker([&] { drawCells(workerLoads); });
  drawCells(context);
  worker.join();

  QPainter painter(&page);
  for (int i = 0; i < count; ++i) {
    const QImage& cell = cells[static_cast<std::size_t>(i)];
    if (!cell.isNull()) painter.drawImage(MosaicCellRect(grid, i).topLeft(), cell);
  }
}

}  // namespace orvane
