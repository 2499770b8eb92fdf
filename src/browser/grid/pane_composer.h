#pragma once

#include <QImage>

#include "browser/file_list/file_list.h"
#include "browser/grid/pane_layout.h"

class QPainter;

namespace orvane {

class CellRenderer;
class CellStrip;

// Copies the visible cells of a pane out of its strip: selected cells
// inverted except for their picture, tagged cells marked, the cell of a video
// playing in place left open over its picture area, missing items in the
// background colour, and the background right of the used width.
class PaneComposer {
 public:
  void Compose(QPainter& pane, int paneWidth, int paneHeight, const PaneLayout& layout, int firstRow,
               const CellStrip& strip, const FileList& list, const CellRenderer& renderer, int cellVideoIndex);

 private:
  QImage highlighted_;  // one cell, reused
};

}  // namespace orvane
