#pragma once

#include <QImage>
#include <QRect>
#include <QVideoFrame>
#include <QSize>
#include <QWidget>

namespace orvane {

class MediaEngine;

// Where the video fits in an area: as large as fits with the video's aspect,
// centred. Empty when either size is empty.
QRect FitVideo(QSize video, QRect area);

// The program's own video surface: draws the engine's latest frame fitted
// into itself on black, wherever the host puts it (the preview's video
// window, a thumbnail cell, the fullscreen viewer).
class VideoSurface : public QWidget {
  Q_OBJECT
 public:
  VideoSurface(const MediaEngine& engine, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const MediaEngine& engine_;
  QVideoFrame shownFrame_;  // the frame `shown_` was made of
  QImage shown_;
};

}  // namespace orvane
