#include "imaging/picture_readers.h"

#include "imaging/decoders/registered_picture.h"

namespace orvane {
namespace {

ReadResult FromRegistry(std::span<const std::uint8_t> bytes) {
  auto picture = DecodeRegisteredPicture(bytes);
  if (!picture) {
    switch (picture.error()) {
      case ImageGraphicError::kUnrecognised: return Fail(ImagingError::kUnknownFormat);
      case ImageGraphicError::kTooLarge: return Fail(ImagingError::kTooLarge);
      case ImageGraphicError::kUnsupported:
      case ImageGraphicError::kColorConversion: return Fail(ImagingError::kUnsupported);
      default: return Fail(ImagingError::kCorrupt);
    }
  }
  return PictureWithBits(std::move(picture->dib), picture->bits);
}

}  // namespace

ReadResult PictureWithBits(Result<PackedDib, ImagingError> dib, int bits) {
  if (!dib) return Fail(dib.error());
  ReadPicture picture;
  picture.width = dib->width();
  picture.height = dib->height();
  picture.bits = bits;
  picture.dib = std::move(*dib);
  return picture;
}

const PictureReaders& DefaultPictureReaders() {
  static const PictureReaders readers = [] {
    PictureReaders r;
    // One line per reader that lives elsewhere, as each arrives.
    r.registeredFormat = FromRegistry;
    return r;
  }();
  return readers;
}

}  // namespace orvane
