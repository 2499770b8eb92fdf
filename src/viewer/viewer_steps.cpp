/*
 * Holds pure stepping rules for the viewer: the item and mosaic page after one step, and the slide
 * interval or zoom factor after one key press. None of them keeps state; the caller passes in the
 * old value and stores the result.
 */
#include "viewer/viewer_steps.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr int kSlideIntervalStep = 500;
constexpr int kSlideIntervalLimit = 10000;  // never reached
constexpr int kSlideIntervalFloor = 500;
constexpr double kZoomKeyStep = 0.25;
constexpr double kZoomCeiling = 20.0;

}  // namespace

StepResult StepViewer(ViewerPosition from, int itemCount, bool next, bool mosaic, int mosaicColumns) {
  StepResult result{from};
  ViewerPosition& to = result.position;
  const int page = mosaicColumns * mosaicColumns;
  const int last = itemCount - 1;
  // Take 20 items and 3 columns, a page of 9. Next from first cell 9 goes to 18, because item 19
  // lies there. From 18 it stays, since 27 is past the last item. Previous from 9 goes to 0 and
  // never below.
  if (mosaic) {
    if (!next) to.mosaicFirst = std::max(0, to.mosaicFirst - page);
    else if (last >= to.mosaicFirst + page) to.mosaicFirst += page;
  }
  // An out-of-range current item jumps to the first item and leaves the slide show running. An
  // empty list asks for a folder instead.
  if (from.current < 0 || from.current >= itemCount) {
    if (itemCount > 0) {
      to.current = 0;
    } else {
      result.outcome = next ? StepOutcome::kEnterNextFolder : StepOutcome::kEnterPreviousFolder;
    }
    return result;
  }
  if (next && from.current + 1 < itemCount) {
    to.current = from.current + 1;
  } else if (!next && from.current >= 1) {
    to.current = from.current - 1;
  } else {
    result.stopSlideShow = true;
    result.outcome = next ? StepOutcome::kEnterNextFolder : StepOutcome::kEnterPreviousFolder;
  }
  return result;
}

int NextSlideInterval(int interval, bool longer) {
  const int changed = interval + (longer ? kSlideIntervalStep : -kSlideIntervalStep);
  // Starting from 2000, longer gives 2500 and so on up to 9500, where it stays because 10000
  // reaches the limit. Going shorter stops at 500, because 0 is under the floor.
  if (longer ? changed >= kSlideIntervalLimit : changed < kSlideIntervalFloor) return interval;
  return changed;
}

double NextZoomFactor(double zoom, bool in) {
  if (in) return zoom >= kZoomCeiling ? zoom : zoom + kZoomKeyStep;
  // Out from 0.4 gives 0.25, and 0.25 or anything below stays as it is. In adds 0.25 until the
  // factor reaches 20, so 19.9 becomes 20.15 and then stays.
  return zoom > kZoomKeyStep ? std::max(kZoomKeyStep, zoom - kZoomKeyStep) : zoom;
}

}  // namespace orvane
