#pragma once

#include "preview/preview_transition.h"

namespace orvane {

// The wipes and curtains. The wipes open from the middle (or from both
// sides of the picture) a fixed pause apart; the curtains slide bands in
// from both edges without pauses of their own, so here they are paced by
// the millisecond, each frame showing the furthest band positions due.
class ViewerTransitions final : public TransitionPlayer {
 public:
  int StepCount(const TransitionArea& area, int effect) const override;
  int StepPause(int effect) const override;
  void DrawSteps(QPainter& stage, const QImage& composed, const TransitionArea& area, int effect, int from,
                 int to) const override;
};

}  // namespace orvane
