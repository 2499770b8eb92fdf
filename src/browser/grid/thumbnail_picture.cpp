/*
 * Decodes a thumbnail buffer entry into a QImage. The first byte picks the decoder: 255 selects
 * JPEG and 'B' selects BMP; any other byte or a decode failure gives a null image.
 */
#include "browser/grid/thumbnail_picture.h"

#include "imaging/codec/bmp_codec.h"
#include "imaging/draw/qimage_conversion.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {

QImage DecodeThumbnailBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  Result<PackedDib, ImagingError> dib = Fail(ImagingError::kUnknownFormat);
  if (bytes[0] == 255) dib = DecodeJpegBuffer(bytes);
  else if (bytes[0] == 'B') dib = rdbmpstreamdib(bytes);
  if (!dib) return {};
  return ToQImage(*dib);
}

}  // namespace orvane
