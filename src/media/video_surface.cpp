#include "media/video_surface.h"

#include <QPainter>

#include <cmath>

#include "media/media_engine.h"

namespace orvane {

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
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&engine, &MediaEngine::frameChanged, this, qOverload<>(&QWidget::update));
}

void VideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage frame = engine_.FrameImage();
  const QRect target = FitVideo(frame.size(), rect());
  painter.fillRect(rect(), Qt::black);
  if (target.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, frame);
}

}  // namespace orvane
