#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

#include "browser/thumbnail_worker/thumbnail_worker.h"

namespace orvane {

// The worker's counter in the status bar's left corner: " done/total " in
// aqua on black and a black bar growing to 96 pixels. The worker only counts;
// the counter reads the count on the GUI thread while a run goes on.
class ThumbProgressCounter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBarWidth = 96;

  explicit ThumbProgressCounter(QWidget* statusBar);

  // Starts showing the progress `read` reports; Stop hides the counter.
  void Start(std::function<ThumbProgress()> read);
  void Stop();

  // " 12/40 ": the file being worked on and the count.
  static QString CounterText(const ThumbProgress& progress);
  static int BarWidth(const ThumbProgress& progress);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Poll();

  std::function<ThumbProgress()> read_;
  ThumbProgress shown_;
  QTimer timer_;
};

}  // namespace orvane
