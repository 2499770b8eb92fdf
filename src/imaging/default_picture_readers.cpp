#include "imaging/picture_readers.h"

namespace orvane {

const PictureReaders& DefaultPictureReaders() {
  static const PictureReaders readers = [] {
    PictureReaders r;
    // One line per reader that lives elsewhere, as each arrives.
    return r;
  }();
  return readers;
}

}  // namespace orvane
