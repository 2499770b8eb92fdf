#pragma once

#include <cstdint>

#include "imaging/fit_size.h"
#include "preview/preview_view_state.h"

namespace orvane {

// The box a picture is drawn into: its size is the pane's, its left and top
// carry the pan.
struct PreviewBox {
  std::int32_t left = 0, top = 0;
  std::int32_t width = 0, height = 0;
};

// Where the picture goes in the box, at the size it is drawn.
struct PreviewPlacement {
  std::int32_t x = 0, y = 0;
  std::int32_t scaledWidth = 0, scaledHeight = 0;
};

// Fits, zooms about the pane's centre and places a picture: `surface` is the
// loaded picture's size (fitting measures it), `source` the size of what is
// drawn (the edited copy when there is one). Updates the zoom, the origin,
// the scaled size and, where a new zoom or a fresh pan asks for it, the
// committed pan.
PreviewPlacement PlacePreview(PreviewViewState& view, const PreviewBox& box, PictureSize surface,
                              PictureSize source, double defaultZoom);

// The scaled length of `length` pixels at `zoom`: one pixel more than the
// picture, scaled, which is how pictures have always been drawn here.
std::int32_t ScaledLength(std::int32_t length, double zoom);

}  // namespace orvane
