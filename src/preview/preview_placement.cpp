/*
 * Turns the fit mode, zoom and pan into a drawing position: PlacePreview derives the zoom from the
 * fit, places each axis with PlaceAxis, zooming about the pane centre by the ratio of new to last
 * zoom, and writes the results back into the shared view state.
 */
#include "preview/preview_placement.h"

#include <algorithm>

#include "common/rounding.h"

namespace orvane {
namespace {

FitMode FitSizeMode(PreviewFit fit) {
  switch (fit) {
    case PreviewFit::kWidth: return FitMode::kWidth;
    case PreviewFit::kHeight: return FitMode::kHeight;
    // kAuto lands here; PlacePreview only fits when the mode is not kNone.
    default: return FitMode::kInside;
  }
}

// One axis of the placement: the box's start, the pane length, the scaled
// and the surface length.
std::int32_t PlaceAxis(std::int32_t start, std::int32_t pane, std::int32_t scaled, std::int32_t surface,
                       double ratio) {
  if (pane > scaled && start >= 0) start += RoundHalfEven((pane - surface + 1) * 0.5);
  // Zoom about the pane's centre: the point under the centre stays there.
  const double shifted = start > 0 ? start - start * ratio : start * ratio;
  std::int32_t origin = scaled < pane + shifted && pane < scaled
                            ? pane - scaled
                            : RoundHalfEven(start * ratio - (ratio * 0.5 - 0.5) * pane);
  // A picture larger than the pane may leave no gap (2000 in 800 stays within −1200..0); a smaller
  // one is centred (600 in 800 gives 100).
  if (scaled > pane) {
    origin = std::clamp(origin, pane - scaled, 0);
  } else if (scaled == pane) {
    origin = 0;
  } else {
    origin = RoundHalfEven((pane - scaled) * 0.5);
  }
  return origin;
}

}  // namespace

std::int32_t ScaledLength(std::int32_t length, double zoom) {
  // 100 pixels at zoom 1.5 gives 101 × 1.5 = 151.5, rounded half-even to 152.
  return RoundHalfEven((static_cast<double>(length) + 1) * zoom);
}

PreviewPlacement PlacePreview(PreviewViewState& view, const PreviewBox& box, PictureSize surface,
                              PictureSize source, double defaultZoom) {
  if (view.FitMode != PreviewFit::kNone && surface.width > 0 && surface.height > 0) {
    const PictureSize fitted = FitSize(FitSizeMode(view.FitMode), surface.width, surface.height, box.width, box.height);
    view.ZoomFactor = view.FitMode == PreviewFit::kHeight
                          ? static_cast<double>(fitted.height) / surface.height
                          : static_cast<double>(fitted.width) / surface.width;
  }
  // A zero or negative zoom falls back to the default, and a missing last zoom makes the ratio 1,
  // so nothing shifts.
  if (view.ZoomFactor <= 0) view.ZoomFactor = defaultZoom;
  if (view.LastZoom <= 0) view.LastZoom = view.ZoomFactor;
  const double ratio = view.ZoomFactor / view.LastZoom;

  PreviewPlacement placed;
  placed.scaledWidth = ScaledLength(source.width, view.ZoomFactor);
  placed.scaledHeight = ScaledLength(source.height, view.ZoomFactor);
  placed.x = PlaceAxis(box.left, box.width, placed.scaledWidth, surface.width, ratio);
  placed.y = PlaceAxis(box.top, box.height, placed.scaledHeight, surface.height, ratio);

  view.ScaledWidth = placed.scaledWidth;
  view.ScaledHeight = placed.scaledHeight;
  view.PictureOriginX = placed.x;
  view.PictureOriginY = placed.y;
  // The pan excludes a drag in progress, which is added to it at every draw
  // until the button comes up.
  bool commit = view.PanX == 0;
  if (view.LastZoom != view.ZoomFactor) {
    view.LastZoom = view.ZoomFactor;
    commit = true;
  }
  if (commit) {
    view.PanX = placed.x - view.DragX;
    view.PanY = placed.y - view.DragY;
  }
  return placed;
}

}  // namespace orvane
