/*
 * Fits the engine's latest frame into the widget and paints it on black bars. It converts through
 * ScaleVideoFrame only when the frame or the drawn size changes, and keeps the result for later
 * repaints.
 */
#include "media/video_surface.h"

#include <QPainter>
#include <QRegion>

#include <cmath>

#include "media/media_engine.h"
#include "media/video_frame_scaling.h"

namespace orvane {

// Example: a 1920 x 1080 video in an 800 x 600 area. The area's aspect is the narrower one, so the
// width stays 800, the height is round(800 / 1.778) = 450, and 75 pixels of margin sit above and
// below.
QRect FitVideo(QSize video, QRect area) {
  if (video.isEmpty() || area.isEmpty()) return {};
  const double areaAspect = static_cast<double>(area.width()) / area.height();
  const double videoAspect = static_cast<double>(video.width()) / video.height();
  QSize fitted;
  if (areaAspect >= videoAspect) {
    fitted = QSize(static_cast<int>(std::nearbyint(videoAspect * area.height())), area.height());
  } else {
    fitted = QSize(area.width(), static_cast<int>(std::nearbyint(area.width() / videoAspect)));
  }
  return QRect(area.left() + (area.width() - fitted.width()) / 2, area.top() + (area.height() - fitted.height()) / 2,
               fitted.width(), fitted.height());
}

VideoSurface::VideoSurface(const MediaEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
  setObjectName(QStringLiteral("videoSurface"));
  // Every paint covers all pixels with bars or the image, so the background need not be cleared
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&engine, &MediaEngine::frameChanged, this, qOverload<>(&QWidget::update));
}

void VideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QVideoFrame& frame = engine_.frame();
  const QRect target = FitVideo(frame.size(), rect());
  for (const QRect& bar : QRegion(rect()).subtracted(target)) painter.fillRect(bar, Qt::black);
  // Without a frame the bars cover the whole widget. Forgetting the shown frame forces a fresh
  // conversion when the next frame arrives.
  if (target.isEmpty()) {
    shownFrame_ = QVideoFrame();
    return;
  }
  // Converted once per frame and size, at no more than the frame's own
  // size; a larger place is filled by smooth scaling.
  const QSize size = target.size().boundedTo(frame.size());
  if (!(frame == shownFrame_) || shown_.size() != size) {
    shownFrame_ = frame;
    shown_ = ScaleVideoFrame(frame, size, std::move(shown_));
    // Formats ScaleVideoFrame rejects fall back to the engine's whole-frame image, which drawImage
    // then scales into `target`.
    if (shown_.isNull()) shown_ = engine_.FrameImage();
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, shown_);
}

}  // namespace orvane
