#pragma once

#include <string>

#include "imaging/decoded_rows.h"
#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/picture_info.h"
#include "imaging/picture_readers.h"

namespace orvane {

// The thumbnail size of the settings until the settings say otherwise.
inline constexpr PictureSize kDefaultThumbSize{96, 72};

// Everything one caller's loads share. Each thread that loads pictures owns
// its own context (the GUI thread one, each thumbnail worker one), so the
// reduced-load controls and the last-picture values of one never leak into
// another's.
struct PictureLoadContext {
  // What reduced loads aim at: the thumbnail size of the settings, or for one
  // load the size of the box a picture is drawn into (see ScopedThumbTarget).
  PictureSize ThumbTarget = kDefaultThumbSize;
  // Set with ThumbTarget by callers that draw into a box; FlashPix then reads its best resolution.
  bool ReducedLoad = false;
  // Reduced loads may shrink BMP and TIFF by nearest-pixel picking; the
  // preview, whose picture must look the same at every zoom, turns it off.
  bool ShrinkBitmaps = true;

  // Overwritten by every load: the file name given, the dispatch type in
  // upper case ("JPG", "PNG", "MEDIA", "HTM") and the depth the reader reported.
  std::string LastPictureName;
  std::string LastPictureType;
  int LastPictureBits = 24;
  // Set by every load that fails where the user is told why: the BMP and
  // TIFF readers, and a JPEG codec failure inside another format.
  bool LastFailureShown = false;

  PictureInfoSink* infoSink = &NoPictureInfo();
  const PictureReaders* readers = &DefaultPictureReaders();
  ImageLimits limits;
  // When set, a JPEG reports its rows here as they are decoded.
  DecodedRowsObserver* rowsObserver = nullptr;
};

// A context of its own for a worker thread that reads with `readers` and `limits`.
inline PictureLoadContext WorkerContext(const PictureReaders& readers, const ImageLimits& limits) {
  PictureLoadContext context;
  context.readers = &readers;
  context.limits = limits;
  return context;
}

// Sets ThumbTarget and ReducedLoad for one load and restores both afterwards.
class ScopedThumbTarget {
 public:
  ScopedThumbTarget(PictureLoadContext& context, PictureSize target)
      : context_(context), target_(context.ThumbTarget), reduced_(context.ReducedLoad) {
    context.ThumbTarget = target;
    context.ReducedLoad = true;
  }
  ~ScopedThumbTarget() {
    context_.ThumbTarget = target_;
    context_.ReducedLoad = reduced_;
  }
  ScopedThumbTarget(const ScopedThumbTarget&) = delete;
  ScopedThumbTarget& operator=(const ScopedThumbTarget&) = delete;

 private:
  PictureLoadContext& context_;
  PictureSize target_;
  bool reduced_;
};

}  // namespace orvane
