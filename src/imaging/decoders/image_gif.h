#pragma once

#include "imaging/decoders/image_graphic.h"

namespace orvane {

// GIF 87a and 89a: the first picture of the file, with its global or local
// colour table, interlaced or not, as an 8-bit indexed bitmap. Extensions
// (transparency, animation, comments) are skipped.
class GifDecoder final : public DecodedPicture {
 public:
  // More than 22 bytes remain and they begin with "GIF" in any case.
  static bool CanLoadStream(ByteReader& stream);
  static const ImageGraphicClass& Class();

  bool ReadImageProperties(ByteReader& stream, int imageIndex) override;
  // Data that ends before the picture is complete leaves the missing pixels
  // at the background colour index. A file whose trailer comes before any
  // picture loads as an empty bitmap.
  Status<ImageGraphicError> LoadFromStream(ByteReader& stream) override;
};

}  // namespace orvane
