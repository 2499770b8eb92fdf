#pragma once

#include <QRect>
#include <QSize>

#include <optional>

#include "preview/preview_view_state.h"

namespace orvane {

// The part of the picture under `selection` (pane coordinates), for the
// picture of `picture` size drawn with `view`'s origin and zoom. A selection
// that starts left of (or above) the picture takes the picture from its
// first column (row), narrowed by the overhang; the result is clipped to the
// picture. Nothing when no picture pixel lies under it.
std::optional<QRect> SelectionInPicture(const QRect& selection, const PreviewViewState& view, const QSize& picture);

// Where a floating copy lying at `bounds` on the pane lands on the picture
// (not clipped: a copy may hang over the edge).
QRect PaneRectInPicture(const QRect& bounds, const PreviewViewState& view);

// The size a pasted picture takes on the pane at the view's zoom.
QSize PastedSize(const QSize& picture, const PreviewViewState& view);

}  // namespace orvane
