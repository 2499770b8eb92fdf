#pragma once

class QPainter;

namespace orvane {

// Smooth (area-averaging) stretching for every picture drawn scaled.
void SetStretchQuality(QPainter& painter);

}  // namespace orvane
