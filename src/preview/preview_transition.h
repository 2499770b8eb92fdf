#pragma once

class QImage;
class QPainter;

namespace orvane {

// Reveals a newly loaded picture. The frame is composed first (background
// and picture at its place, `areaWidth` × `areaHeight`); the player then
// brings it onto the destination with the effect chosen in the options
// ("PreviewEffects": 0 none, 1-5 wipes and curtains).
class TransitionPlayer {
 public:
  virtual ~TransitionPlayer() = default;
  virtual void PlayTransition(QPainter& destination, const QImage& composed, int pictureLeft, int pictureTop,
                              int drawnWidth, int areaWidth, int areaHeight, int effect) = 0;
};

// Effect 0, the whole frame at once. It also stands in for the wipes and
// curtains until the fullscreen viewer, which owns them, plugs its player in.
class WholeFrameTransition final : public TransitionPlayer {
 public:
  void PlayTransition(QPainter& destination, const QImage& composed, int pictureLeft, int pictureTop, int drawnWidth,
                      int areaWidth, int areaHeight, int effect) override;
};

}  // namespace orvane
