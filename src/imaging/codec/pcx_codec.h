#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// What a PCX header says.
struct PcxHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitsPerPlane = 0;
  int planes = 0;
  std::size_t bytesPerLine = 0;
  bool rle = true;
  int bits() const { return bitsPerPlane * planes; }
};
Result<PcxHeader, ImagingError> ParsePcxHeader(std::span<const std::uint8_t> bytes);

// PCX pictures of 1 bit, 4 bits (four 1-bit planes or one 4-bit plane),
// 8 bits (with the 256-colour table at the end) and 24 bits (three 8-bit
// planes) into 24-bit pictures. A short file keeps the rows it holds.
Result<PackedDib, ImagingError> rdpcxstreamdib(std::span<const std::uint8_t> bytes,
                                               const ImageLimits& limits = DefaultImageLimits());

// A run-length encoded PCX of the picture at 1, 4, 8 or 24 bits.
Result<std::vector<std::uint8_t>, ImagingError> wrpcxstreamdib(const PackedDib& dib, int bits);

// The same pictures read from and written to files.
Result<PackedDib, ImagingError> rdpcxfiledib(const std::string& path, const ImageLimits& limits = DefaultImageLimits());
Status<ImagingError> wrpcxfiledib(const std::string& path, int bits, const PackedDib& dib);

}  // namespace orvane
