/*
 * Keeps reusable off-screen images: a scratch surface, a preview surface and two text slots, each
 * holding an image and a painter bound to it. Each request resizes its image only when the size
 * changes, then refills it. A text slot's painter is always ended before its image is replaced or
 * freed.
 */
#include "imaging/draw/drawing_surfaces.h"

#include <algorithm>

#include "imaging/draw/stretch_quality.h"

namespace orvane {

DrawingSurfaces::DrawingSurfaces() = default;

DrawingSurfaces::~DrawingSurfaces() {
  // Text painters end before the images they draw on are destroyed.
  for (TextSlot& slot : text_) slot.painter.reset();
}

void DrawingSurfaces::Prepare(QImage& image, int width, int height, const QColor& colour) {
  // Zero or negative sizes become 1, so a surface always has pixels.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A same-sized request keeps the existing pixels and only refills them.
  if (image.width() != width || image.height() != height) image = QImage(width, height, QImage::Format_RGB32);
  image.fill(colour);
}

QImage& DrawingSurfaces::OffscreenFill(int width, int height, const QColor& colour) {
  Prepare(offscreen_, width, height, colour);
  return offscreen_;
}

void DrawingSurfaces::ReleaseOffscreen() { offscreen_ = QImage(); }

QImage& DrawingSurfaces::PreviewSurface(int width, int height, const QColor& colour) {
  Prepare(preview_, width, height, colour);
  return preview_;
}

void DrawingSurfaces::ReleasePreview() { preview_ = QImage(); }

QPainter& DrawingSurfaces::TextSurface(int width, int height, int index, const QColor& colour, const QFont& font,
                                       const QColor& textColour) {
  // The index is clamped: 5 uses slot 1, and -2 uses slot 0.
  TextSlot& slot = text_[static_cast<std::size_t>(std::clamp(index, 0, 1))];
  slot.painter.reset();  // a painter must end before its image changes
  Prepare(slot.image, width, height, colour);
  slot.painter = std::make_unique<QPainter>(&slot.image);
  slot.painter->setFont(font);
  slot.painter->setPen(textColour);
  slot.painter->setBackgroundMode(Qt::TransparentMode);
  SetStretchQuality(*slot.painter);
  return *slot.painter;
}

const QImage& DrawingSurfaces::TextImage(int index) const {
  return text_[static_cast<std::size_t>(std::clamp(index, 0, 1))].image;
}

// The painter is ended first, since the image it draws on is then freed.
void DrawingSurfaces::ReleaseText(int index) {
  TextSlot& slot = text_[static_cast<std::size_t>(std::clamp(index, 0, 1))];
  slot.painter.reset();
  slot.image = QImage();
}

}  // namespace orvane
