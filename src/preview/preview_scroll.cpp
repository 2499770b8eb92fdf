/*
 * Pans the shared view state step by step off a timer: the first step runs at once, then a 1 ms
 * timer (animated) or a 0 ms one repeats Step until an edge, a stop, a lost target or the animated
 * step limit ends it.
 */
#include "preview/preview_scroll.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace orvane {

PreviewScroller::PreviewScroller(PreviewViewState& view, QObject* parent) : QObject(parent), view_(view) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PreviewScroller::Tick);
}

void PreviewScroller::ScrollPreview(bool vertical, QWidget* target, bool animated, int step) {
  if (step == 0) {
    if (running()) Finish();
    return;
  }
  if (running() || !target) return;
  vertical_ = vertical;
  target_ = target;
  animated_ = animated;
  step_ = step;
  steps_ = 0;
  // With nothing to move, finished is reported at once and the timer never starts.
  if (!Step()) {
    emit finished();
    return;
  }
  timer_.start(animated ? 1 : 0);
}

bool PreviewScroller::Step() {
  std::int32_t& pan = vertical_ ? view_.PanY : view_.PanX;
  const std::int32_t pane = vertical_ ? view_.PaneHeight : view_.PaneWidth;
  const std::int32_t scaled = vertical_ ? view_.ScaledHeight : view_.ScaledWidth;
  if (scaled <= pane) return false;
  // A step that would pass an edge stops at it, so the first and last rows
  // and columns can be reached.
  const std::int32_t next = std::clamp(RoundHalfEven(pan + step_ * view_.ZoomFactor), pane - scaled, 0);
  if (next == pan) return false;
  pan = next;
  (vertical_ ? view_.DragY : view_.DragX) = 0;
  ++steps_;
  if (target_) target_->repaint();
  return true;
}

void PreviewScroller::Tick() {
  if (!target_ || !Step() || (animated_ && steps_ >= kAnimatedSteps)) Finish();
}

void PreviewScroller::Finish() {
  timer_.stop();
  target_ = nullptr;
  emit finished();
}

}  // namespace orvane
