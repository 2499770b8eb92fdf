/*
 * Wraps a worker whose one job composes a mosaic page with the worker's own context. Request,
 * Ready and Take all key on the same files and look, so a page is found only on an exact match.
 */
#include "viewer/mosaic_read_ahead.h"

#include <utility>

namespace orvane {

MosaicReadAhead::MosaicReadAhead(const PictureReaders& readers, const ImageLimits& limits)
    : context_(WorkerContext(readers, limits)), worker_([this](const Job& job) {
        QImage page(job.look.size, QImage::Format_RGB32);
        page.fill(job.look.background);
        composer_.Compose(page, job.look.grid, job.files, job.look.highQuality, job.look.background, context_);
        return page;
      }) {}

MosaicReadAhead::~MosaicReadAhead() = default;

void MosaicReadAhead::Request(std::vector<std::string> files, const Look& look) {
  Job job{std::move(files), look};
  // The job is copied because it is handed over both as the work and as the key it must serve.
  const Job asked = job;
  worker_.Request(std::move(job), asked);
}

bool MosaicReadAhead::Ready(const std::vector<std::string>& files, const Look& look) {
  return worker_.Ready(Job{files, look});
}

std::optional<QImage> MosaicReadAhead::Take(const std::vector<std::string>& files, const Look& look) {
  return worker_.Take(Job{files, look});
}

}  // namespace orvane
