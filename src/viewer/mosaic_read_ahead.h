#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>
#include <vector>

#include "common/latest_job_worker.h"
#include "imaging/picture_load_context.h"
#include "viewer/mosaic_page.h"

namespace orvane {

// The page look that mosaic read-ahead requests are made with.
struct MosaicLook {
  MosaicGrid grid;
  QSize size;
  bool highQuality = true;
  QColor background = Qt::black;
  bool operator==(const MosaicLook&) const = default;
};

// Composes the mosaic page the viewer steps to next on a worker thread
// while the current page is shown, so that the step draws a page already
// made. One page is kept at most: a new request replaces what was asked or
// made before.
class MosaicReadAhead {
 public:
  // The worker reads with `readers` and `limits` into contexts of its own.
  MosaicReadAhead(const PictureReaders& readers, const ImageLimits& limits);
  ~MosaicReadAhead();
  MosaicReadAhead(const MosaicReadAhead&) = delete;
  MosaicReadAhead& operator=(const MosaicReadAhead&) = delete;

  using Look = MosaicLook;
  // Composes the page of `files` (one per cell, empty outside the list) next.
  void Request(std::vector<std::string> files, const Look& look);
  // The page of `files`, waiting while it is being composed; nothing when it
  // was not asked for or not yet begun (the taker composes it sooner itself).
  std::optional<QImage> Take(const std::vector<std::string>& files, const Look& look);
  // Whether the page of `files` is made and waiting to be taken.
  bool Ready(const std::vector<std::string>& files, const Look& look);

 private:
  struct Job {
    std::vector<std::string> files;
    Look look;
    bool operator==(const Job&) const = default;
    bool Serves(const Job& asked) const { return *this == asked; }
  };

  PictureLoadContext context_;  // the worker's alone
  MosaicPageComposer composer_;
  LatestJobWorker<Job, Job, QImage> worker_;
};

}  // namespace orvane
