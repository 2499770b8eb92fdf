/*
 * Turns on smooth pixmap transforms for a painter, but only when they are not already on, and
 * resets its brush origin to the corner.
 */
#include "imaging/draw/stretch_quality.h"

#include <QPainter>

namespace orvane {

void SetStretchQuality(QPainter& painter) {
  if (!painter.testRenderHint(QPainter::SmoothPixmapTransform)) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  }
  painter.setBrushOrigin(0, 0);
}

}  // namespace orvane
