/*
 * Scans Qt's screen list for the first screen whose geometry contains the point and falls back to
 * index 0.
 */
#include "preview/monitor_at_point.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvane {

int MonitorAtPoint(QPoint point) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) return 0;
  for (int i = 0; i < screens.size(); ++i) {
    if (screens[i]->geometry().contains(point)) return i;
  }
  return 0;
}

}  // namespace orvane
