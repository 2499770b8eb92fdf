/*
 * The zoom steps of the preview: each step in or out changes the zoom factor by an amount set by
 * the current zoom, and linear steps first put the factor onto their grid. Both step functions
 * turn the fit off before they change the zoom.
 */
#include "preview/zoom_steps.h"

#include <cmath>

namespace orvane {

// Changes `view` as well as returning the step, so callers must ask for the step before they apply
// it.
double ZoomStep(PreviewViewState& view) {
  if (view.LinearZoom) {
    const double half = view.ZoomFactor + 0.5;
    // Snaps to the nearest whole factor and leaves an exact half alone, e.g. 1.3 becomes 1, 1.7
    // becomes 2 and 1.5 stays; below 0.5 nothing snaps.
    if (half != std::floor(half) && half >= 1) view.ZoomFactor = std::floor(half);
    return 0.5;
  }
  const double z = view.ZoomFactor;
  // Grows with the cube of the zoom: 0.1265 at a zoom of 1 and 0.68 at a zoom of 10.
  return (z * z * z + z * z + z) / 2000 + 0.125;
}

void StepZoomIn(PreviewViewState& view) {
  view.FitMode = PreviewFit::kNone;
  if (view.ZoomFactor < kLargestStepZoom) {
    const double step = ZoomStep(view);
    view.ZoomFactor += step;
  }
}

void StepZoomOut(PreviewViewState& view) {
  view.FitMode = PreviewFit::kNone;
  if (view.ZoomFactor > kSmallestStepZoom) {
    const double step = ZoomStep(view);
    view.ZoomFactor -= step;
    // Linear steps of 0.5 from 0.5 or less would end at no size at all.
    if (view.ZoomFactor <= 0) view.ZoomFactor = kSmallestStepZoom;
  } else {
    view.ZoomFactor = kSmallestStepZoom;
  }
}

}  // namespace orvane
