/*
 * Optional start-up timing: when the environment variable is set and not empty, an
 * application-wide event filter waits for the first Paint event of any object, queues a report,
 * prints the elapsed and wall-clock times to stderr and quits the event loop.
 */
#include "shell/first_paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace orvane {

void FirstPaintProbe::InstallIfAsked(QApplication& app, const QElapsedTimer& sinceMain) {
  // qEnvironmentVariableIsEmpty is true both when the variable is unset and when it is empty, so
  // both leave the probe out.
  if (qEnvironmentVariableIsEmpty("ORVANE_QUIT_AT_FIRST_PAINT")) return;
  // The application is the probe's parent and owns it.
  app.installEventFilter(new FirstPaintProbe(app, sinceMain));
}

FirstPaintProbe::FirstPaintProbe(QApplication& app, const QElapsedTimer& sinceMain)
    : QObject(&app), sinceMain_(sinceMain) {}

bool FirstPaintProbe::eventFilter(QObject*, QEvent* event) {
  // The window's widgets paint in one pass; the queued call runs after it.
  if (event->type() == QEvent::Paint && !seen_) {
    // seen_ keeps later paints from queuing a second report.
    seen_ = true;
    QTimer::singleShot(0, this, &FirstPaintProbe::ReportAndQuit);
  }
  // Returning false lets every event, the first paint included, continue to its receiver.
  return false;
}

void FirstPaintProbe::ReportAndQuit() {
  const auto wallClock = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // nsecsElapsed divided by 1e6 gives milliseconds with one decimal place printed.
  std::fprintf(stderr, "first paint: %.1f ms after main, wall clock %lld us\n", sinceMain_.nsecsElapsed() / 1e6,
               static_cast<long long>(wallClock.count()));
  QCoreApplication::quit();
}

}  // namespace orvane
