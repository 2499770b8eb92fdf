#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/result.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

enum class JpegComponents { kColour, kGrey };

// Encodes a picture (24 bits, or 1, 4 or 8 through its colour table) as a
// baseline JFIF JPEG at `quality` (1-100) with libjpeg's default 2x2 chroma
// subsampling.
Result<std::vector<std::uint8_t>, ImagingError> EncodeJpeg(const PackedDib& dib, int quality,
                                                           JpegComponents components = JpegComponents::kColour);

// The same into a caller's buffer; the byte count, or 0 when it does not fit
// or the picture cannot be encoded.
std::size_t EncodeJpegInto(const PackedDib& dib, int quality, std::span<std::uint8_t> buffer);

}  // namespace orvane
