#pragma once

#include <QObject>

#include <optional>
#include <string>

#include "common/latest_job_worker.h"
#include "imaging/picture_load_context.h"
#include "preview/preview_load.h"

namespace orvane {

// Loads one picture ahead on a worker thread: the next one in the stepping
// direction, or the full size of a picture shown reduced. The GUI thread
// asks and takes; what passes between the threads passes under the lock.
class PictureReadAhead : public QObject {
  Q_OBJECT
 public:
  // The worker reads with `readers` and `limits` into a context of its own
  // that records nothing; the taker replays the records (RecordPrepared).
  PictureReadAhead(const PictureReaders& readers, const ImageLimits& limits);
  ~PictureReadAhead() override;
  PictureReadAhead(const PictureReadAhead&) = delete;
  PictureReadAhead& operator=(const PictureReadAhead&) = delete;

  // Prepares `path` for `target` (see LoadForPreview, also for
  // `drawnSize`) next, in place of whatever was asked before and not yet
  // begun.
  void Request(const std::string& path, PictureSize target, DrawnSizeOf drawnSize = {});
  // The picture prepared for `path` at `target` or at full size, waiting
  // while it is being read; nothing when it was not asked for. A request
  // not yet begun is dropped: the taker reads the file sooner itself.
  std::optional<PreparedPicture> Take(const std::string& path, PictureSize target);
  // The picture only when it is ready now; requests stay as they are.
  std::optional<PreparedPicture> TakeReady(const std::string& path, PictureSize target);
  // Whether `path` at `target` is read and waiting to be taken.
  bool Ready(const std::string& path, PictureSize target);

 signals:
  // A picture is ready to take.
  void prepared();

 private:
  struct Asked {
    std::string path;
    PictureSize target;
  };
  struct Job {
    std::string path;
    PictureSize target;
    DrawnSizeOf drawnSize;
    bool Serves(const Asked& asked) const {
      return path == asked.path && (target == asked.target || target.width <= 0);
    }
  };
  Q_INVOKABLE void Announce() { emit prepared(); }

  PictureLoadContext context_;  // the worker's alone
  LatestJobWorker<Job, Asked, PreparedPicture> worker_;
};

}  // namespace orvane
