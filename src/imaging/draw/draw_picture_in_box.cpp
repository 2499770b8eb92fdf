/*
 * Loads the picture reduced for the box less a 16-pixel margin and fills the box with the
 * painter's brush inside a raised edge. When loading succeeded and the area is positive, it
 * centres the fitted picture. The painter's state is saved and restored.
 */
#include "imaging/draw/draw_picture_in_box.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "imaging/draw/qimage_conversion.h"
#include "imaging/fit_size.h"
#include "imaging/load_picture.h"

namespace orvane {
namespace {

constexpr int kMargin = 16;

// A raised soft outer edge: light along the top and left, dark along the bottom and right.
void DrawRaisedEdge(QPainter& painter, const QRect& box) {
  const QPalette palette = QGuiApplication::palette();
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(palette.color(QPalette::Shadow));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace

void DrawPictureInBox(const std::string& fileName, QPainter& painter, const QRect& box, bool highQuality,
                      PictureLoadContext& context) {
  // A 100x80 box gives an 84x64 area; a box 16 pixels or smaller leaves no area, and only the
  // background and edge are drawn.
  const PictureSize area{box.width() - kMargin, box.height() - kMargin};
  Result<PackedDib, ImagingError> dib = Fail(ImagingError::kNoReader);
  {
    ScopedThumbTarget target(context, area);
    dib = LoadPictureDib(fileName, false, context);
  }
  painter.save();
  painter.fillRect(box, painter.brush());
  DrawRaisedEdge(painter, box);
  // The background and edge appear even when loading failed.
  if (dib && area.width > 0 && area.height > 0) {
    const PictureSize fitted = FitSize(FitMode::kInside, dib->width(), dib->height(), area.width, area.height);
    // Only a picture larger than the area is resampled; a smaller one is enlarged by drawImage.
    const bool larger = dib->width() > area.width || dib->height() > area.height;
    QImage image = ToQImage(*dib);
    if (highQuality && larger) {
      // After scaling, the image is exactly the target size, so drawImage no longer stretches it.
      image = image.scaled(fitted.width, fitted.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRect target(box.x() + (box.width() - fitted.width) / 2, box.y() + (box.height() - fitted.height) / 2,
                       fitted.width, fitted.height);
    // With smoothing off, any stretch drawImage still does is nearest-pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image);
  }
  painter.restore();
}

}  // namespace orvane
