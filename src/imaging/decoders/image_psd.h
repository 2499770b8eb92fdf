#pragma once

#include "imaging/decoders/image_graphic.h"

namespace orvane {

// The merged picture of a PSD file (version 1): bitmap, greyscale, duotone,
// indexed, RGB (with alpha), multichannel, CMYK and L*a*b* modes at 1, 8 or
// 16 bits per channel, raw or PackBits.
class PsdDecoder final : public DecodedPicture {
 public:
  // More than 26 bytes remain, they begin with "8BPS" in any case, version 1.
  static bool CanLoadStream(ByteReader& stream);
  static const ImageGraphicClass& Class();

  bool ReadImageProperties(ByteReader& stream, int imageIndex) override;
  // Unreadable headers leave the bitmap empty. Raw colour data that is cut
  // short leaves the bitmap sized but unfilled; cut-short PackBits data
  // fills what it holds.
  Status<ImageGraphicError> LoadFromStream(ByteReader& stream) override;

 private:
  Status<ImageGraphicError> SetUpColorManager();
  Status<ImageGraphicError> ReadIndexedOrGrey(ByteReader& stream, std::span<const std::uint16_t> rowCounts);
  Status<ImageGraphicError> ReadPlanar(ByteReader& stream, std::span<const std::uint16_t> rowCounts);
};

}  // namespace orvane
