/*
 * Picks JPEG or BMP by the first byte and draws the result unscaled at the rectangle's top-left
 * corner; the rectangle's size is not used.
 */
#include "imaging/draw/draw_encoded_picture.h"

#include <QPainter>

#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/draw/qimage_conversion.h"

namespace orvane {

void DrawEncodedPicture(std::span<const std::uint8_t> bytes, QPainter& painter, const QRect& rect) {
  if (bytes.empty()) return;
  // Starting as a failure means any other first byte draws nothing.
  Result<PackedDib, ImagingError> dib = Fail(ImagingError::kUnknownFormat);
  if (bytes[0] == 255) dib = rdjpgstreamdib(bytes);
  if (bytes[0] == 'B') dib = rdbmpstreamdib(bytes);
  if (!dib) return;
  painter.drawImage(rect.topLeft(), ToQImage(*dib));
}

}  // namespace orvane
