#pragma once

#include <functional>

#include "preview/preview_transition.h"

namespace orvane {

// The wipes and curtains, played synchronously: the copies are paced by
// fixed pauses, and nothing else runs while they play.
class ViewerTransitions final : public TransitionPlayer {
 public:
  using Pause = std::function<void(int milliseconds)>;

  // `pause` waits between steps; tests pass one that records the frames.
  explicit ViewerTransitions(Pause pause = {});

  void PlayTransition(QPainter& destination, const QImage& composed, int pictureLeft, int pictureTop, int drawnWidth,
                      int areaWidth, int areaHeight, int effect) override;

 private:
  Pause pause_;
};

}  // namespace orvane
