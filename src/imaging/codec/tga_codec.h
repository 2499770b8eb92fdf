#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

struct TgaHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int imageType = 0;  // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length encoded
  int pixelBits = 0;
  int mapFirst = 0;
  int mapLength = 0;
  int mapEntryBits = 0;
  bool topDown = false;
  bool rightToLeft = false;
  std::size_t dataOffset = 0;
  bool rle() const { return imageType >= 9; }
};

// Parses and checks an 18-byte TGA header; TGA has no signature, so the
// checks are strict.
Result<TgaHeader, ImagingError> ParseTgaHeader(std::span<const std::uint8_t> bytes);

// True when the file ends with the TGA 2.0 footer.
bool HasTgaFooter(std::span<const std::uint8_t> bytes);

// TGA pictures, uncompressed or run-length encoded, colour-mapped, true
// colour (15, 16, 24, 32 bits) or grey (with or without alpha), from any of
// the four corners, into 24 bits. Alpha is ignored: many writers leave it
// zero. A short file keeps the pixels it holds; one holding only a small
// share of them is refused.
Result<PackedDib, ImagingError> rdtgastreamdib(std::span<const std::uint8_t> bytes,
                                               const ImageLimits& limits = DefaultImageLimits());

// The same, read from a file.
Result<PackedDib, ImagingError> readtgafiledib(const std::string& path, const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
