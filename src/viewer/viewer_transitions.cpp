/*
 * Draws the viewer's five transition effects onto a stage painter, copying from the composed next
 * picture. StepCount gives how many steps an effect takes for the area, and StepPause gives the
 * wait between steps. DrawSteps draws the steps after `from` up to `to`, so one call can draw
 * several steps. Effect numbers other than 1 to 5 have no steps and draw nothing.
 */
#include "viewer/viewer_transitions.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace orvane {
namespace {

constexpr int kWipeWidth = 8;
constexpr int kWipePause = 10;
constexpr int kTopWipeWidth = 4;
constexpr int kTopWipeStride = 8;
constexpr int kTopWipePause = 5;
constexpr int kCurtainBands = 256;
constexpr int kCurtainStride = 4;  // the horizontal curtain moves on every fourth position
constexpr int kCurtainPause = 1;

// A copy from the same place of the source.
void Copy(QPainter& to, const QImage& from, int x, int y, int width, int height) {
  // The source and target rectangles are equal, so nothing is scaled or shifted.
  to.drawImage(QRect(x, y, width, height), from, QRect(x, y, width, height));
}

// The wipe from the top stops once its columns meet in the middle of the
// picture or of the area.
bool TopWipeEnds(const TransitionArea& area, int k) {
  return k + kTopWipeStride > area.drawnWidth / 2 || k + kTopWipeStride > std::abs(area.pictureLeft) + area.width / 2;
}

void DrawHorizontalCurtain(QPainter& stage, const QImage& composed, const TransitionArea& area, int step) {
  // Rows alternate every band = height/256 pixels. Even rows come in from the left at x 2i − w and
  // odd rows from the right at x w − 2i, and both reach 0 when 2i = w.
  const int w = area.width, band = area.height / kCurtainBands, i = step * kCurtainStride;
  for (int j = 0; j <= kCurtainBands; ++j) {
    stage.drawImage(QPoint(2 * i - w, 2 * j * band), composed, QRect(0, 2 * j * band, w, band));
    stage.drawImage(QPoint(w - 2 * i, (2 * j + 1) * band), composed, QRect(0, (2 * j + 1) * band, w, band));
  }
}

void DrawVerticalCurtain(QPainter& stage, const QImage& composed, const TransitionArea& area, int step) {
  // Columns alternate every width/256 pixels. Even columns drop from above and odd columns rise
  // from below, and they meet at y 0 when 2i = h.
  const int h = area.height, column = area.width / kCurtainBands, i = 2 * (step + 1);
  for (int j = 0; j <= kCurtainBands; ++j) {
    stage.drawImage(QPoint(2 * j * column, 2 * i - h), composed, QRect(2 * j * column, 0, column, 2 * i));
    stage.drawImage(QPoint((2 * j + 1) * column, h - 2 * i), composed, QRect((2 * j + 1) * column, 0, column, 2 * i));
  }
}

}  // namespace

int ViewerTransitions::StepCount(const TransitionArea& area, int effect) const {
  const int w = area.width, h = area.height;
  if (w <= 0 || h <= 0) return 0;
  switch (effect) {
    // Each step opens 8 pixels on each side of the middle, so a width of 800 gives 100 / 2 + 1 =
    // 51 steps.
    case 1: return (w / kWipeWidth) / 2 + 1;
    case 2: return (h / kWipeWidth) / 2 + 1;
    case 3: {
      int steps = 1;
      // With drawnWidth and width 800 and pictureLeft 0, k runs 0, 8, … 392 before 400 + 8 passes
      // 400, which gives 51 steps. The count is also capped at drawnWidth / 4 + 1.
      for (int k = 0; steps <= area.drawnWidth / 4 && !TopWipeEnds(area, k); k += kTopWipeStride) ++steps;
      return steps;
    }
    // A curtain needs bands at least one pixel thick, so an area under 256 pixels in that
    // direction has no steps. A width of 1024 gives 512 / 4 + 1 = 129 steps, and the last has 2i =
    // 1024.
    case 4: return h / kCurtainBands > 0 ? (w / 2) / kCurtainStride + 1 : 0;
    // A height of 800 gives 200 steps. The last step, 199, has i = 2 × 200 = 400, so 2i = h.
    case 5: return w / kCurtainBands > 0 ? (h / 2) / 2 : 0;
    default: return 0;
  }
}

int ViewerTransitions::StepPause(int effect) const {
  switch (effect) {
    case 1:
    case 2: return kWipePause;
    case 3: return kTopWipePause;
    default: return kCurtainPause;
  }
}

void ViewerTransitions::DrawSteps(QPainter& stage, const QImage& composed, const TransitionArea& area, int effect,
                                  int from, int to) const {
  const int w = area.width, h = area.height;
  // An empty or backward range draws nothing.
  if (from >= to) return;
  switch (effect) {
    case 1:
      for (int i = from + 1; i <= to; ++i) {
        // Step i copies the columns at w/2 − 8i and w/2 + 8(i − 1). With width 800, step 1 copies
        // 392–400 and 400–408.
        Copy(stage, composed, w / 2 - kWipeWidth * i, 0, kWipeWidth, h);
        Copy(stage, composed, w / 2 + kWipeWidth * (i - 1), 0, kWipeWidth, h);
      }
      break;
    case 2:
      for (int i = from + 1; i <= to; ++i) {
        Copy(stage, composed, 0, h / 2 - kWipeWidth * i, w, kWipeWidth);
        Copy(stage, composed, 0, h / 2 + kWipeWidth * (i - 1), w, kWipeWidth);
      }
      break;
    case 3:
      // Only the first call blackens the stage; later calls add columns over what is already
      // drawn.
      if (from == 0) stage.fillRect(0, 0, w, h, Qt::black);
      for (int step = from; step < to; ++step) {
        const int x = area.pictureLeft + kTopWipeStride * step;
        // Steps whose column still lies left of the area are skipped. The second copy mirrors x
        // from the area's right edge.
        if (x < 0) continue;
        Copy(stage, composed, x, area.pictureTop, kTopWipeWidth, h);
        Copy(stage, composed, w - x, area.pictureTop, kTopWipeWidth, h);
      }
      break;
    // Each curtain position covers the ones before it: only the last counts.
    case 4: DrawHorizontalCurtain(stage, composed, area, to - 1); break;
    case 5: DrawVerticalCurtain(stage, composed, area, to - 1); break;
    default: break;
  }
}

}  // namespace orvane
