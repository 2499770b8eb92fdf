#pragma once

#include "preview/preview_view_state.h"

namespace orvane {

// The zoom factors the steps keep to.
inline constexpr double kSmallestStepZoom = 0.25;
inline constexpr double kLargestStepZoom = 20.0;

// The size of one zoom step at the current zoom. Linear steps are 0.5 on a
// grid of whole and half factors, so a zoom between grid points is first
// rounded onto it; non-linear steps grow with the zoom.
double ZoomStep(PreviewViewState& view);

// One step in or out; the fit is off afterwards. The result is not clamped:
// a step may end past the limits, and only the next step is refused (or,
// out, sets the smallest zoom). A step out never ends at 0 or below.
void StepZoomIn(PreviewViewState& view);
void StepZoomOut(PreviewViewState& view);

}  // namespace orvane
