#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

#include "preview/picture_area_scaler.h"
#include "preview/picture_rows.h"
#include "preview/reusable_image.h"

class QPainter;

namespace orvane {

// The picture as drawn at the current zoom, kept so that a repaint (a drag,
// a scroll, an uncovered window) copies pixels instead of scaling the full
// picture again. A small enough scaled picture is kept whole; a larger one
// as a window around the visible part, with room to pan before it is
// rendered anew.
class ScaledPictureCache {
 public:
  // Draws the visible part of `picture` scaled to `scaled`, its top-left
  // corner at `origin` in a pane of `pane`. `generation` names the picture's
  // contents: a new one renders anew.
  void Draw(QPainter& painter, const Bgr24Rows& picture, std::uint64_t generation, QSize scaled, QPoint origin,
            QSize pane);

  // Takes `drawn`, the whole picture of `generation` already scaled to its
  // size, so that drawing it at that size copies only.
  void Adopt(QImage drawn, std::uint64_t generation);

  // The part of the scaled picture held (for tests and measurements).
  QRect window() const { return window_; }

  // Scaled pictures up to this many pixels are kept whole.
  static constexpr std::int64_t kWholePixels = std::int64_t{12} << 20;

 private:
  QRect WindowFor(const QRect& visible, QSize scaled, QSize pane) const;

  std::uint64_t generation_ = 0;
  QSize scaled_;
  QRect window_;
  ReusableImage image_;
  PictureAreaScaler scaler_;
};

}  // namespace orvane
