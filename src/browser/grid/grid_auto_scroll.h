#pragma once

#include <QObject>

#include <atomic>
#include <functional>

#include "platform/timer/auto_scroll_ticker.h"

namespace orvane {

// Automatic scrolling of the grid: a 10 ms tick on the multimedia timer, of
// which at most one waits in the event queue. Each tick runs the step
// handler on this object's thread; a handler that reached the end stops the
// scrolling.
class GridAutoScroll : public QObject {
  Q_OBJECT
 public:
  // `step` moves the grid by `pixels` (down or up) and returns false when
  // the end was reached.
  using StepHandler = std::function<bool(bool down, int pixels)>;

  explicit GridAutoScroll(StepHandler step, QObject* parent = nullptr);
  ~GridAutoScroll() override;

  // Starts scrolling in a direction (restarting a running timer); false when
  // the timer cannot run.
  bool Start(bool down);
  // Stops without changing the step.
  void Stop();

  bool active() const { return active_; }
  bool down() const { return down_; }
  int step() const { return step_; }
  // Pixels per tick, 1 to 6.
  void setStep(int pixels);

 signals:
  // Scrolling started or ended (the buttons and menu entries follow it).
  void stateChanged(bool active, bool down);

 protected:
  bool event(QEvent* event) override;

 private:
  void Tick();
  void ArmTick();

  StepHandler stepHandler_;
  // The next tick's event, made on this thread and handed to the timer
  // thread whole; the one in flight re-arms it when it arrives.
  std::atomic<QEvent*> nextTick_{nullptr};
  AutoScrollTicker ticker_;
  bool active_ = false;
  bool down_ = true;
  int step_ = 1;
};

}  // namespace orvane
