/*
 * Wraps a LatestJobWorker whose jobs run LoadForPreview with the reader's own context. Results are
 * looked up by path and target, and after each job the worker's notification is queued to this
 * object's thread, where Announce emits prepared.
 */
#include "preview/picture_read_ahead.h"

#include <utility>

namespace orvane {

PictureReadAhead::PictureReadAhead(const PictureReaders& readers, const ImageLimits& limits)
    : context_(WorkerContext(readers, limits)),
      worker_([this](const Job& job) { return LoadForPreview(job.path, job.target, context_, job.drawnSize); },
              [this] { QMetaObject::invokeMethod(this, "Announce", Qt::QueuedConnection); }) {}

PictureReadAhead::~PictureReadAhead() = default;

void PictureReadAhead::Request(const std::string& path, PictureSize target, DrawnSizeOf drawnSize) {
  worker_.Request(Job{path, target, std::move(drawnSize)}, Asked{path, target});
}

bool PictureReadAhead::Ready(const std::string& path, PictureSize target) { return worker_.Ready({path, target}); }

std::optional<PreparedPicture> PictureReadAhead::Take(const std::string& path, PictureSize target) {
  return worker_.Take({path, target});
}

std::optional<PreparedPicture> PictureReadAhead::TakeReady(const std::string& path, PictureSize target) {
  return worker_.TakeReady({path, target});
}

}  // namespace orvane
