/*
 * Draws the composed frame's top-left, area-sized part at the destination's origin in one call;
 * the placement and effect arguments go unused.
 */
#include "preview/preview_transition.h"

#include <QImage>
#include <QPainter>

namespace orvane {

void WholeFrameTransition::PlayTransition(QPainter& destination, const QImage& composed, int, int, int,
                                          int areaWidth, int areaHeight, int) {
  destination.drawImage(QPoint(0, 0), composed, QRect(0, 0, areaWidth, areaHeight));
}

}  // namespace orvane
