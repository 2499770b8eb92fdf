#pragma once

#include <cstdint>
#include <optional>

namespace orvane {

// The part of a picture an operation works on, counted from the top-left
// pixel. A width or height of 0 means the whole picture.
struct PictureArea {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// An area resolved against a picture: clipped, never empty; right and bottom
// are exclusive.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return bottom - top; }
};

// Nothing when the area has a negative size or misses the picture entirely.
inline std::optional<PixelRect> ResolveArea(const PictureArea& area, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || area.width < 0 || area.height < 0) return std::nullopt;
  if (area.width == 0 || area.height == 0) return PixelRect{0, 0, width, height};
  const std::int64_t right = std::int64_t{area.left} + area.width;
  const std::int64_t bottom = std::int64_t{area.top} + area.height;
  PixelRect rect;
  rect.left = area.left < 0 ? 0 : area.left;
  rect.top = area.top < 0 ? 0 : area.top;
  rect.right = static_cast<std::int32_t>(right > width ? width : right);
  rect.bottom = static_cast<std::int32_t>(bottom > height ? height : bottom);
  if (rect.left >= rect.right || rect.top >= rect.bottom) return std::nullopt;
  return rect;
}

}  // namespace orvane
