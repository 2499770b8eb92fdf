#pragma once

namespace orvane {

// Where the viewer stands in the file list: the current item (-1 for none)
// and the item in the mosaic page's first cell.
struct ViewerPosition {
  int current = -1;
  int mosaicFirst = 0;
};

enum class StepOutcome {
  kShown,                // the position's current item is shown
  kEnterNextFolder,      // past the last item: the next folder of the tree
  kEnterPreviousFolder,  // before the first item: the previous folder
};

struct StepResult {
  ViewerPosition position;
  StepOutcome outcome = StepOutcome::kShown;
  bool stopSlideShow = false;
};

// One step of the viewer over `itemCount` items. In mosaic mode the page
// moves by whole pages of `mosaicColumns`² cells while the current item
// moves by one, so the folder changes when the current item passes the end
// of the list, not when the pages run out.
StepResult StepViewer(ViewerPosition from, int itemCount, bool next, bool mosaic, int mosaicColumns);

// The slide show's interval in milliseconds, one press of the numeric pad's
// multiply (longer) or divide key (shorter).
constexpr int kSlideIntervalStart = 2000;
int NextSlideInterval(int interval, bool longer);

// One zoom key: the factor after plus (`in`) or minus.
double NextZoomFactor(double zoom, bool in);

}  // namespace orvane
