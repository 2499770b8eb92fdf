#pragma once

#include <QPoint>

namespace orvane {

// The index of the first monitor whose rectangle holds `point` (global
// coordinates); 0 with a single monitor or when none holds it.
int MonitorAtPoint(QPoint point);

}  // namespace orvane
