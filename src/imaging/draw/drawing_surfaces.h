#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <memory>

namespace orvane {

// The off-screen surfaces the GUI draws into before showing: one filled
// scratch surface, the preview pane's picture surface and two text surfaces
// with a font. Each keeps its pixels between calls of the same size, so a
// large surface is not allocated (and its pages first touched) again.
class DrawingSurfaces {
 public:
  DrawingSurfaces();
  ~DrawingSurfaces();
  DrawingSurfaces(const DrawingSurfaces&) = delete;
  DrawingSurfaces& operator=(const DrawingSurfaces&) = delete;

  // A surface of the size filled with `colour`; ReleaseOffscreen frees it.
  QImage& OffscreenFill(int width, int height, const QColor& colour);
  void ReleaseOffscreen();

  // The preview's picture surface, filled with `colour`.
  QImage& PreviewSurface(int width, int height, const QColor& colour);
  void ReleasePreview();

  // Text surface 0 or 1, filled with `colour`, with a painter that draws
  // transparent text in `font` and `textColour` and stretches smoothly.
  QPainter& TextSurface(int width, int height, int index, const QColor& colour, const QFont& font,
                        const QColor& textColour);
  const QImage& TextImage(int index) const;
  void ReleaseText(int index);

 private:
  struct TextSlot {
    QImage image;
    std::unique_ptr<QPainter> painter;
  };
  static void Prepare(QImage& image, int width, int height, const QColor& colour);

  QImage offscreen_;
  QImage preview_;
  std::array<TextSlot, 2> text_;
};

}  // namespace orvane
