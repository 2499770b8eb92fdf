#pragma once

#include <cstdlib>

#include "common/byte_reader.h"
#include "imaging/bitmap_conversion.h"
#include "imaging/decoders/image_graphic.h"

namespace orvane {

// Decodes the input with tight limits and checks what a decoder promises:
// a failure leaves no picture, a picture has the size its properties give
// and converts to a 24-bit bitmap of that size.
inline void FuzzDecoder(DecodedPicture& graphic, const std::uint8_t* data, std::size_t size) {
  ImageLimits limits;
  limits.maxWidth = limits.maxHeight = 8192;
  limits.maxPixels = std::int64_t{1} << 18;
  limits.maxAllocation = std::int64_t{16} << 20;
  graphic.SetLimits(limits);
  ByteReader stream(data, size);
  const auto status = graphic.LoadFromStream(stream);
  if (!status) {
    if (!graphic.empty()) std::abort();
    return;
  }
  if (graphic.empty()) return;
  const ImageProperties& p = graphic.Properties();
  if (static_cast<std::uint32_t>(graphic.width()) != p.width ||
      static_cast<std::uint32_t>(graphic.height()) != p.height) {
    std::abort();
  }
  const PackedDib dib = Dib24FromBitmap(graphic);
  if (dib.empty() || dib.width() != graphic.width() || dib.height() != graphic.height()) std::abort();
}

}  // namespace orvane
