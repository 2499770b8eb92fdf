#include "viewer/viewer_transitions.h"

#include <QImage>
#include <QPainter>
#include <QThread>

#include <cstdlib>

namespace orvane {
namespace {

constexpr int kWipeWidth = 8;
constexpr int kWipePause = 10;
constexpr int kTopWipeWidth = 4;
constexpr int kTopWipeStride = 8;
constexpr int kTopWipePause = 5;
constexpr int kCurtainBands = 256;

// A copy from the same place of the source.
void Copy(QPainter& to, const QImage& from, int x, int y, int width, int height) {
  to.drawImage(QRect(x, y, width, height), from, QRect(x, y, width, height));
}

}  // namespace

ViewerTransitions::ViewerTransitions(Pause pause) : pause_(std::move(pause)) {
  if (!pause_) pause_ = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
}

void ViewerTransitions::PlayTransition(QPainter& destination, const QImage& composed, int pictureLeft, int pictureTop,
                                       int drawnWidth, int areaWidth, int areaHeight, int effect) {
  const int w = areaWidth;
  const int h = areaHeight;
  switch (effect) {
    case 1:
      for (int i = 1; i <= (w / kWipeWidth) / 2 + 1; ++i) {
        Copy(destination, composed, w / 2 - kWipeWidth * i, 0, kWipeWidth, h);
        Copy(destination, composed, w / 2 + kWipeWidth * (i - 1), 0, kWipeWidth, h);
        pause_(kWipePause);
      }
      break;
    case 2:
      for (int i = 1; i <= (h / kWipeWidth) / 2 + 1; ++i) {
        Copy(destination, composed, 0, h / 2 - kWipeWidth * i, w, kWipeWidth);
        Copy(destination, composed, 0, h / 2 + kWipeWidth * (i - 1), w, kWipeWidth);
        pause_(kWipePause);
      }
      break;
    case 3:
      destination.fillRect(0, 0, w, h, Qt::black);
      for (int step = 0, k = 0; step <= drawnWidth / 4; ++step, k += kTopWipeStride) {
        const int x = pictureLeft + k;
        if (x >= 0) {
          destination.drawImage(QRect(x, pictureTop, kTopWipeWidth, h), composed,
                                QRect(x, pictureTop, kTopWipeWidth, h));
          destination.drawImage(QRect(w - x, pictureTop, kTopWipeWidth, h), composed,
                                QRect(w - x, pictureTop, kTopWipeWidth, h));
        }
        if (k + kTopWipeStride > drawnWidth / 2 || k + kTopWipeStride > std::abs(pictureLeft) + w / 2) break;
        pause_(kTopWipePause);
      }
      break;
    case 4: {
      const int band = h / kCurtainBands;
      if (band <= 0) break;
      for (int i = 0; i <= w / 2; i += 4) {
        for (int j = 0; j <= kCurtainBands; ++j) {
          destination.drawImage(QPoint(2 * i - w, 2 * j * band), composed, QRect(0, 2 * j * band, w, band));
          destination.drawImage(QPoint(w - 2 * i, (2 * j + 1) * band), composed,
                                QRect(0, (2 * j + 1) * band, w, band));
        }
      }
      break;
    }
    case 5: {
      const int column = w / kCurtainBands;
      if (column <= 0) break;
      for (int i = 2; i <= h / 2; i += 2) {
        for (int j = 0; j <= kCurtainBands; ++j) {
          destination.drawImage(QPoint(2 * j * column, 2 * i - h), composed, QRect(2 * j * column, 0, column, 2 * i));
          destination.drawImage(QPoint((2 * j + 1) * column, h - 2 * i), composed,
                                QRect((2 * j + 1) * column, 0, column, 2 * i));
        }
      }
      break;
    }
    default: break;
  }
  Copy(destination, composed, 0, 0, w, h);
}

}  // namespace orvane
