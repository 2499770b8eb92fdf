#pragma once

#include "imaging/decoders/image_graphic.h"

namespace orvane {

// The merged picture of a PSD file (version 1): bitmap, greyscale, duotone,
// indexed, RGB (with alpha), multichannel, CMYK and L*a*b* modes at 1, 8 or
// 16 bits per channel, raw or PackBits, and raw 32-bit (floating-point)
// documents. Large documents (version 2) are not read.
class PsdDecoder final : public DecodedPicture {
 public:
  // More than 26 bytes remain, they begin with "8BPS" in any case, version 1.
  static bool CanLoadStream(ByteReader& stream);
  static const ImageGraphicClass& Class();

  bool ReadImageProperties(ByteReader& stream, int imageIndex) override;
  // Unreadable headers leave the bitmap empty, and so does colour data too
  // short to make a fair share of the picture. Raw colour data that is cut
  // short leaves the bitmap sized but unfilled; cut-short PackBits data
  // fills what it holds.
  Status<ImageGraphicError> LoadFromStream(ByteReader& stream) override;

 private:
  Status<ImageGraphicError> SetUpColorManager();
  // Whether `stored` bytes of colour data (the row counts given when packed)
  // can make the picture the header claims.
  bool DataCoversPicture(std::size_t stored, std::span<const std::uint16_t> rowCounts) const;
  Status<ImageGraphicError> ReadIndexedOrGrey(ByteReader& stream, std::span<const std::uint16_t> rowCounts);
  Status<ImageGraphicError> ReadPlanar(ByteReader& stream, std::span<const std::uint16_t> rowCounts);
};

}  // namespace orvane
