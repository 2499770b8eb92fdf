/*
 * Checks the GIF signature's first three bytes and hands the bytes to the registered GIF reader,
 * keeping only the picture it returns.
 */
#include "imaging/codec/gif_codec.h"

namespace orvane {

Result<PackedDib, ImagingError> rdgifstreamdib(std::span<const std::uint8_t> bytes, const PictureReaders& readers) {
  if (bytes.size() < 6 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F') {
    return Fail(ImagingError::kUnknownFormat);
  }
  if (!readers.registeredFormat) return Fail(ImagingError::kNoReader);
  auto picture = readers.registeredFormat(bytes);
  if (!picture) return Fail(picture.error());
  return std::move(picture->dib);
}

}  // namespace orvane
