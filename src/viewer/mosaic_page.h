#pragma once

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

#include "imaging/picture_load_context.h"
#include "viewer/viewer_geometry.h"

namespace orvane {

// Draws the cells of a mosaic page on both cores: the GUI thread and one
// worker take cells in turn, each loading its pictures reduced with a
// context of its own and drawing them into cell-sized images; the page is
// put together once both are done.
class MosaicPageComposer {
 public:
  // Paints `files` (one per cell, empty for a cell outside the list) into
  // `page`, which the caller has filled with `background`. `context` serves
  // the GUI thread's loads; the worker copies its readers and limits.
  void Compose(QImage& page, const MosaicGrid& grid, const std::vector<std::string>& files, bool highQuality,
               const QColor& background, PictureLoadContext& context);
};

}  // namespace orvane
