/*
 * Render picks one of two paths. Shrinking builds integer tap tables for each axis with AreaTaps,
 * blends the source rows under each output row into one row, then blends each output pixel from
 * that row. Enlarging copies the needed source patch into a reusable image and lets QPainter
 * stretch it.
 */
#include "preview/picture_area_scaler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <span>

#include "imaging/draw/stretch_quality.h"
#include "imaging/processing/row_blend.h"

namespace orvane {

// For target pixels from..to-1 this records the first source pixel and the weights of all source
// pixels it overlaps; each pixel's weights sum to kFilterOne. With 5 source pixels scaled to 2,
// target 0 covers [0, 5) and takes source pixels 0, 1 and 2 with weights 2/5, 2/5 and 1/5.
void PictureAreaScaler::AreaTaps(std::int32_t sourceLength, std::int32_t scaledLength, std::int32_t from,
                                 std::int32_t to, Taps& taps) {
  taps.first.clear();
  taps.begin.clear();
  taps.weights.clear();
  // In units of 1/scaledLength of a source pixel: target pixel t covers
  // [t * sourceLength, (t + 1) * sourceLength), source pixel s covers
  // [s * scaledLength, (s + 1) * scaledLength).
  const std::int64_t source = sourceLength, scaled = scaledLength;
  for (std::int64_t t = from; t < to; ++t) {
    const std::int64_t start = t * source, end = (t + 1) * source;
    const std::int64_t first = start / scaled, last = (end - 1) / scaled;
    taps.first.push_back(static_cast<std::int32_t>(first));
    taps.begin.push_back(static_cast<std::int32_t>(taps.weights.size()));
    std::int32_t sum = 0;
    std::size_t largest = taps.weights.size();
    for (std::int64_t s = first; s <= last; ++s) {
      const std::int64_t covered = std::min(end, (s + 1) * scaled) - std::max(start, s * scaled);
      // Each weight is the overlap's share of a target pixel, rounded to the nearest step.
      const auto weight = static_cast<std::int32_t>((covered * kFilterOne + source / 2) / source);
      taps.weights.push_back(weight);
      if (weight > taps.weights[largest]) largest = taps.weights.size() - 1;
      sum += weight;
    }
    // Rounding leftovers go to the largest share, so flat colours stay exact.
    taps.weights[largest] += kFilterOne - sum;
  }
  // A final entry lets begin[i + 1] - begin[i] give the tap count of the last pixel as well.
  taps.begin.push_back(static_cast<std::int32_t>(taps.weights.size()));
}

void PictureAreaScaler::RenderShrunk(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target,
                                     QPoint at) {
  AreaTaps(picture.width, scaled.width(), area.left(), area.right() + 1, columns_);
  AreaTaps(picture.height, scaled.height(), area.top(), area.bottom() + 1, rows_);
  const std::int32_t firstColumn = columns_.first.front();
  // The tap count of the last column, so endColumn is one past the last source column any column
  // reads.
  const std::int32_t lastCount = columns_.begin.back() - columns_.begin[columns_.begin.size() - 2];
  const std::int32_t endColumn = columns_.first.back() + lastCount;
  // blended_ holds one row spanning only the source columns the area reads.
  const std::size_t bytes = static_cast<std::size_t>(endColumn - firstColumn) * 3;
  blended_.resize(bytes);
  for (int r = 0; r < area.height(); ++r) {
    const std::int32_t begin = rows_.begin[static_cast<std::size_t>(r)];
    const std::int32_t count = rows_.begin[static_cast<std::size_t>(r) + 1] - begin;
    rowPointers_.clear();
    for (std::int32_t k = 0; k < count; ++k) {
      // Each pointer starts at firstColumn, so index 0 of blended_ is that column.
      rowPointers_.push_back(picture.row(rows_.first[static_cast<std::size_t>(r)] + k) + firstColumn * 3);
    }
    BlendRows(rowPointers_, std::span(rows_.weights).subspan(static_cast<std::size_t>(begin),
                                                              static_cast<std::size_t>(count)),
              bytes, blended_.data());
    auto* out = reinterpret_cast<QRgb*>(target.scanLine(at.y() + r)) + at.x();
    for (int c = 0; c < area.width(); ++c) {
      const auto index = static_cast<std::size_t>(c);
      const std::int32_t wBegin = columns_.begin[index];
      const std::int32_t wCount = columns_.begin[index + 1] - wBegin;
      std::uint8_t bgr[3];
      BlendPixels(blended_.data() + static_cast<std::size_t>(columns_.first[index] - firstColumn) * 3,
                  std::span(columns_.weights).subspan(static_cast<std::size_t>(wBegin), static_cast<std::size_t>(wCount)),
                  bgr);
      // Source pixels are stored blue, green, red; qRgb takes red first.
      out[c] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
  }
}

void PictureAreaScaler::RenderEnlarged(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target,
                                       QPoint at) {
  // The source pixels under the area, with a margin so that interpolation
  // at the area's edges reads real neighbours.
  constexpr int kMargin = 2;
  const double fx = static_cast<double>(scaled.width()) / picture.width;
  const double fy = static_cast<double>(scaled.height()) / picture.height;
  // For example, a picture 100 wide scaled to 400 gives fx = 4, and an area starting at 40 reads
  // from source column 10 minus the margin, that is 8.
  const int x0 = std::max(0, static_cast<int>(std::floor(area.left() / fx)) - kMargin);
  const int y0 = std::max(0, static_cast<int>(std::floor(area.top() / fy)) - kMargin);
  const int x1 = std::min(picture.width, static_cast<int>(std::ceil((area.right() + 1) / fx)) + kMargin);
  const int y1 = std::min(picture.height, static_cast<int>(std::ceil((area.bottom() + 1) / fy)) + kMargin);
  QImage& patch = patch_.Reshape(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* in = picture.row(y) + x0 * 3;
    auto* out = reinterpret_cast<QRgb*>(patch.scanLine(y - y0));
    for (int x = 0; x < x1 - x0; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
  }
  QPainter painter(&target);
  painter.setClipRect(QRect(at, area.size()));
  // Source mode overwrites the target's pixels inside the clip instead of blending with them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  SetStretchQuality(painter);
  // Places the patch so that source column x0 lands x0 * fx from the scaled picture's left edge,
  // shifted so that the area's corner falls at `at`.
  const QRectF placed(at.x() - area.left() + x0 * fx, at.y() - area.top() + y0 * fy, (x1 - x0) * fx,
                      (y1 - y0) * fy);
  painter.drawImage(placed, patch);
}

void PictureAreaScaler::Render(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target,
                               QPoint at) {
  // An empty picture, size or area draws nothing.
  if (picture.empty() || scaled.isEmpty() || area.isEmpty()) return;
  // The shrink path is taken only when neither axis grows; a picture that shrinks on one axis and
  // grows on the other is enlarged.
  if (scaled.width() <= picture.width && scaled.height() <= picture.height) {
    RenderShrunk(picture, scaled, area, target, at);
  } else {
    RenderEnlarged(picture, scaled, area, target, at);
  }
}

}  // namespace orvane
