#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "preview/preview_view_state.h"

namespace orvane {

// Where the pointer may go while dragging the picture from `pointer`
// (global coordinates): far enough for the picture to reach either edge of
// the pane and no further, so it never uncovers the pane; only the pointer's
// own column (row) along an axis on which the picture fits the pane.
QRect DragConfinement(QPoint pointer, const PreviewViewState& view, QSize pane);

}  // namespace orvane
