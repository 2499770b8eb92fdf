#pragma once

class QImage;
class QPainter;

namespace orvane {

// The area a newly loaded picture is revealed on, and where the picture
// sits in it.
struct TransitionArea {
  int pictureLeft = 0;
  int pictureTop = 0;
  int drawnWidth = 0;
  int width = 0;
  int height = 0;
};

// Reveals a newly loaded picture. The frame is composed first (background
// and picture at its place, the area's size); the effect chosen in the
// options ("PreviewEffects": 0 none, 1-5 wipes and curtains) then brings it
// onto the screen in steps, a fixed pause apart, and ends on the whole frame.
class TransitionPlayer {
 public:
  virtual ~TransitionPlayer() = default;
  // Steps of `effect` before the whole frame; 0 shows it at once.
  virtual int StepCount(const TransitionArea& area, int effect) const = 0;
  // Milliseconds from one step to the next.
  virtual int StepPause(int effect) const = 0;
  // Draws steps `from` up to `to` (not included) of revealing `composed` on
  // `stage`, which shows the steps before `from`.
  virtual void DrawSteps(QPainter& stage, const QImage& composed, const TransitionArea& area, int effect, int from,
                         int to) const = 0;
};

// Effect 0, the whole frame at once. It also stands in for the wipes and
// curtains until the fullscreen viewer, which owns them, plugs its player in.
class WholeFrameTransition final : public TransitionPlayer {
 public:
  int StepCount(const TransitionArea&, int) const override { return 0; }
  int StepPause(int) const override { return 0; }
  void DrawSteps(QPainter&, const QImage&, const TransitionArea&, int, int, int) const override {}
};

}  // namespace orvane
