#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

#include "preview/picture_rows.h"
#include "preview/reusable_image.h"

namespace orvane {

// Renders parts of a picture scaled to any size. Shrinking averages every
// source pixel under a target pixel by the area it covers, so fine patterns
// do not alias; enlarging interpolates between neighbours. Both work on the
// area asked for only, so a window onto a huge enlargement costs what the
// window holds. Scratch memory is kept between calls.
class PictureAreaScaler {
 public:
  // Writes `area` (in the coordinates of the picture scaled to `scaled`) into
  // `target` with the area's top-left corner at `at`.
  void Render(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target, QPoint at);

 private:
  struct Taps {
    std::vector<std::int32_t> first;   // per target index: the first source index
    std::vector<std::int32_t> begin;   // per target index (and one past): start in `weights`
    std::vector<std::int32_t> weights;
  };
  static void AreaTaps(std::int32_t sourceLength, std::int32_t scaledLength, std::int32_t from, std::int32_t to,
                       Taps& taps);
  void RenderShrunk(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target, QPoint at);
  void RenderEnlarged(const Bgr24Rows& picture, QSize scaled, const QRect& area, QImage& target, QPoint at);

  Taps columns_, rows_;
  std::vector<std::uint8_t> blended_;
  std::vector<const std::uint8_t*> rowPointers_;
  ReusableImage patch_;
};

}  // namespace orvane
