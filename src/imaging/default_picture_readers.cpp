#include "imaging/picture_readers.h"

#include "imaging/flashpix/flashpix_reader.h"

namespace orvane {

const PictureReaders& DefaultPictureReaders() {
  static const PictureReaders readers = [] {
    PictureReaders r;
    // One line per reader that lives elsewhere, as each arrives.
    r.flashPix = ReadFlashPixPicture;
    return r;
  }();
  return readers;
}

}  // namespace orvane
