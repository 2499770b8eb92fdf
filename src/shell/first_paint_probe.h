#pragma once

#include <QElapsedTimer>
#include <QObject>

class QApplication;

namespace orvane {

// Start-up measurement for the benchmarks: with ORVANE_QUIT_AT_FIRST_PAINT set,
// the program prints when its first window finished painting and ends there.
class FirstPaintProbe final : public QObject {
 public:
  // `sinceMain` runs from the start of main; the line printed also carries the
  // wall-clock time, so a caller can add the time spent before main.
  static void InstallIfAsked(QApplication& app, const QElapsedTimer& sinceMain);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FirstPaintProbe(QApplication& app, const QElapsedTimer& sinceMain);
  void ReportAndQuit();

  QElapsedTimer sinceMain_;
  bool seen_ = false;
};

}  // namespace orvane
