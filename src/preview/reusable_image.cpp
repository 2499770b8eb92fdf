/*
 * Reshapes one QImage over a grow-only pixel buffer, wrapping that memory without copying it.
 */
#include "preview/reusable_image.h"

#include <algorithm>

namespace orvane {

QImage& ReusableImage::Reshape(int width, int height) {
  // Sizes below 1 become 1.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (image_.width() == width && image_.height() == height) return image_;
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels_.size() < needed) {
    // The old image points into the buffer, so it is dropped before the buffer reallocates.
    image_ = QImage();
    pixels_.clear();
    pixels_.shrink_to_fit();
    pixels_.resize(needed);
  }
  image_ = QImage(reinterpret_cast<uchar*>(pixels_.data()), width, height,
                  static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
  return image_;
}

}  // namespace orvane
