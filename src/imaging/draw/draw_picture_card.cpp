/*
 * Loads the picture reduced toward three eighths of the rectangle, fits it inside three quarters
 * of it and centres it. It then paints, in order, the shadow, the black frame, the information
 * band, the caller's text and the picture. The painter's state is saved and restored around all of
 * this.
 */
#include "imaging/draw/draw_picture_card.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "imaging/draw/qimage_conversion.h"
#include "imaging/draw/stretch_quality.h"
#include "imaging/fit_size.h"
#include "imaging/load_picture.h"

namespace orvane {
namespace {

constexpr int kShadow = 6;
constexpr int kFrame = 2;
constexpr int kBand = 30;

}  // namespace

void DrawPictureCard(const std::string& fileName, int index, QPainter& painter, const QRect& rect,
                     const CardInfoPainter& drawInfo, PictureLoadContext& context) {
  Result<PackedDib, ImagingError> dib = Fail(ImagingError::kNoReader);
  {
    // An 800x600 rectangle asks the loader for 300x225, while the card shows the picture at up to
    // 600x450.
    const PictureSize target{static_cast<std::int32_t>(0.375 * rect.width()),
                             static_cast<std::int32_t>(0.375 * rect.height())};
    // The braces confine the reduced target to this one load.
    ScopedThumbTarget reduced(context, target);
    dib = LoadPictureDib(fileName, false, context);
  }
  if (!dib) return;
  const PictureSize fitted =
      FitSize(FitMode::kInside, dib->width(), dib->height(), static_cast<std::int32_t>(0.75 * rect.width()),
              static_cast<std::int32_t>(0.75 * rect.height()));
  // Centred in the whole rectangle: at x 0 with width 800 and a fitted width of 600, x is 100.
  const int x = rect.x() + (rect.width() - fitted.width) / 2;
  const int y = rect.y() + (rect.height() - fitted.height) / 2;

  painter.save();
  // The shadow: right of and below the card, in the painter's (pattern) brush.
  const QRect shadow(x - kFrame + kShadow, y - kFrame + kShadow, fitted.width + kShadow, fitted.height + 38);
  painter.fillRect(shadow, painter.brush());
  // The frame extends 2 pixels on the sides and top, and 36 below the picture to hold the band.
  const QRect frame(x - kFrame, y - kFrame, fitted.width + 2 * kFrame, fitted.height + 36);
  painter.fillRect(frame, Qt::black);
  const QRect band(x, y + fitted.height + kFrame, fitted.width, kBand);
  painter.fillRect(band, QGuiApplication::palette().color(QPalette::ToolTipBase));
  // The text rectangle starts 4 pixels below the picture, inside the 30-pixel band.
  if (drawInfo) drawInfo(painter, index, QRect(x, y + fitted.height + 4, fitted.width, 28));
  // Set just before the picture, the only drawing stretched here.
  SetStretchQuality(painter);
  painter.drawImage(QRect(x, y, fitted.width, fitted.height), ToQImage(*dib));
  painter.restore();
}

}  // namespace orvane
