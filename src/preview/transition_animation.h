#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>

#include "preview/preview_transition.h"
#include "preview/reusable_image.h"

class QPainter;
class QWidget;

namespace orvane {

// One widget's reveal of a newly loaded picture, played as the frames of an
// animation: the new frame is composed once, then every paint of the widget
// shows the steps whose time has come on the effect's clock. Nothing is read
// or scaled while it plays; the window stays responsive, and a key pressed
// anywhere in the program ends the reveal at once on the whole frame.
class TransitionAnimation : public QObject {
  Q_OBJECT
 public:
  // Milliseconds since the reveal started.
  using Clock = std::function<qint64()>;

  explicit TransitionAnimation(QWidget& widget);

  // Keeps what the widget shows now: the next reveal starts from it. A
  // hidden widget starts from the background instead.
  void CaptureShown();
  // The frame to compose the new picture into, filled with `background`.
  QImage& ComposeFrame(int width, int height, const QColor& background);
  // Reveals the composed frame with `effect`; false when the effect shows
  // it at once (the caller draws the picture itself).
  bool Start(const TransitionPlayer& player, const TransitionArea& area, int effect);
  // Draws the frame due; false when no reveal runs.
  bool Paint(QPainter& painter);
  // Ends the reveal; the widget then draws its picture whole.
  void Finish();
  // Draws the steps due by the clock and has the widget repaint; the step
  // timer calls it.
  void ShowDueSteps();

  bool running() const { return running_; }
  int steps() const { return steps_; }
  int stepsShown() const { return shown_; }
  const QImage& composed() const { return composed_.image(); }
  // Tests set the time by hand.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 signals:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  qint64 Elapsed() const { return clock_ ? clock_() : started_.elapsed(); }
  void WatchKeys(bool on);

  QWidget& widget_;
  ReusableImage stage_;
  ReusableImage composed_;
  bool captured_ = false;
  QColor background_;
  const TransitionPlayer* player_ = nullptr;
  TransitionArea area_;
  int effect_ = 0;
  int steps_ = 0;
  int shown_ = 0;  // steps drawn on the stage
  int pause_ = 0;
  bool running_ = false;
  QTimer timer_;
  QElapsedTimer started_;
  Clock clock_;
};

}  // namespace orvane
