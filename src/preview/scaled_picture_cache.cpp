/*
 * Keeps the scaled picture, or a window of it: Draw renders through the scaler only when the
 * generation or scaled size changes or the visible part leaves the held window, otherwise it
 * copies from the held image; Adopt seeds the cache with a picture already scaled.
 */
#include "preview/scaled_picture_cache.h"

#include <QPainter>

#include <utility>

namespace orvane {

QRect ScaledPictureCache::WindowFor(const QRect& visible, QSize scaled, QSize pane) const {
  const QRect whole(QPoint(0, 0), scaled);
  if (static_cast<std::int64_t>(scaled.width()) * scaled.height() <= kWholePixels) return whole;
  // Half a pane on every side: a drag or scroll of that much copies only.
  const int marginX = pane.width() / 2, marginY = pane.height() / 2;
  // A visible 800x600 at (1000,1000) in an 800x600 pane holds 1600x1200 from (600,700), clipped to
  // the picture.
  return visible.adjusted(-marginX, -marginY, marginX, marginY).intersected(whole);
}

void ScaledPictureCache::Adopt(QImage drawn, std::uint64_t generation) {
  if (drawn.isNull() || static_cast<std::int64_t>(drawn.width()) * drawn.height() > kWholePixels) return;
  generation_ = generation;
  scaled_ = drawn.size();
  window_ = QRect(QPoint(0, 0), scaled_);
  image_.Adopt(std::move(drawn));
}

void ScaledPictureCache::Draw(QPainter& painter, const Bgr24Rows& picture, std::uint64_t generation, QSize scaled,
                              QPoint origin, QSize pane) {
  // The pane in the scaled picture's coordinates: origin (−300,0) shows x from 300 onward.
  const QRect visible = QRect(QPoint(0, 0), scaled).intersected(QRect(-origin, pane));
  if (picture.empty() || visible.isEmpty()) return;
  if (generation != generation_ || scaled != scaled_ || !window_.contains(visible)) {
    window_ = WindowFor(visible, scaled, pane);
    generation_ = generation;
    scaled_ = scaled;
    QImage& image = image_.Reshape(window_.width(), window_.height());
    scaler_.Render(picture, scaled, window_, image, QPoint(0, 0));
  }
  painter.drawImage(origin + visible.topLeft(), image_.image(), visible.translated(-window_.topLeft()));
}

}  // namespace orvane
