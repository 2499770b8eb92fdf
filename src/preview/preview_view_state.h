#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// How the preview sizes its picture.
enum class PreviewFit : int { kNone = 0, kAuto = 1, kWidth = 2, kHeight = 3 };

// The view values the preview pane and the fullscreen viewer draw with. One
// instance exists per program; its owner hands it to both, so a zoom chosen
// in one shows in the other.
struct PreviewViewState {
  double ZoomFactor = 1.0;
  // The zoom at which the current pan was set; a different ZoomFactor at the
  // next draw zooms about the pane's centre.
  double LastZoom = 1.0;
  PreviewFit FitMode = PreviewFit::kAuto;
  bool LinearZoom = false;
  // Committed picture position (normally 0 or negative) and the offset of a
  // drag in progress.
  std::int32_t PanX = 0, PanY = 0;
  std::int32_t DragX = 0, DragY = 0;
  // Where and how large the picture was last drawn, and the pane it filled.
  std::int32_t PictureOriginX = 0, PictureOriginY = 0;
  std::int32_t ScaledWidth = 0, ScaledHeight = 0;
  std::int32_t PaneWidth = 0, PaneHeight = 0;
  // The file whose picture the preview holds; also set when that file failed
  // to load, so a broken file is not read again on every repaint.
  std::string LastDrawnName;

  // A new item starts without pan or zoom history; zoom and fit stay.
  void ResetPan() {
    LastZoom = 1.0;
    PanX = PanY = DragX = DragY = 0;
    PictureOriginX = PictureOriginY = 0;
    ScaledWidth = ScaledHeight = 0;
  }
};

}  // namespace orvane
