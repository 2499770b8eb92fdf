#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/fit_size.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_load_context.h"

namespace orvane {

// What a picture of the layout is read for: the printer pixels it must
// cover, given outright or as printer pixels per picture pixel for a picture
// whose size is not known yet.
struct PrintNeed {
  PictureSize pixels;
  double perPicturePixel = 0;  // used when > 0
  std::int64_t budget = 0;     // 0: no budget
};

struct DecodedPrintPicture {
  std::string path;
  PictureSize natural;  // the picture's full size
  int reduction = 1;    // natural / reduction is what `dib` holds
  PackedDib dib;
  int bits = 24;
  std::int64_t fileBytes = 0;
  std::optional<ImagingError> error;
};

// Reads a picture no larger than the need asks: JPEG shrinks while decoding,
// BMP and TIFF by picking pixels. Videos and pages are refused (kUnsupported).
DecodedPrintPicture DecodeForPrint(const std::string& path, const PrintNeed& need, PictureLoadContext& context);

}  // namespace orvane
