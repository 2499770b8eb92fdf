#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "preview/preview_view_state.h"

namespace orvane {

// Moves the picture step by step until an edge, a stop or, when animated,
// 64 steps: what the wheel and the arrow keys do to the preview (and to the
// fullscreen viewer, which passes itself as the target). The steps run off a
// timer, so the window stays live between them.
class PreviewScroller : public QObject {
  Q_OBJECT
 public:
  explicit PreviewScroller(PreviewViewState& view, QObject* parent = nullptr);

  // Starts a scroll of `step` pan units times the zoom per tick; a step of 0
  // stops a running one. A call while one runs changes nothing.
  void ScrollPreview(bool vertical, QWidget* target, bool animated, int step);
  bool running() const { return timer_.isActive(); }

  // Animated scrolls stop after this many steps, one per millisecond.
  static constexpr int kAnimatedSteps = 64;

 signals:
  // The scroll ended: at an edge, by a stop or after its steps.
  void finished();

 private:
  // One step; false when there was nothing left to move.
  bool Step();
  void Tick();
  void Finish();

  PreviewViewState& view_;
  QTimer timer_;
  QPointer<QWidget> target_;
  bool vertical_ = false;
  bool animated_ = false;
  int step_ = 0;
  int steps_ = 0;
};

}  // namespace orvane
