#pragma once

#include <QImage>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/huge_pages.h"

namespace orvane {

// An RGB32 image over memory kept from one picture to the next: a large
// block touched for the first time costs more than filling it, so the
// memory only ever grows.
class ReusableImage {
 public:
  // The image at this size; its pixels are whatever the memory held.
  QImage& Reshape(int width, int height);
  // Takes an RGB32 image made elsewhere as the current one.
  void Adopt(QImage image) { image_ = std::move(image); }
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }

 private:
  std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> pixels_;
  QImage image_;
};

}  // namespace orvane
