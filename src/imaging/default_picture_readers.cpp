#include "imaging/picture_readers.h"

namespace orvane {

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
    return r;
  }();
  return readers;
}

}  // namespace orvane
