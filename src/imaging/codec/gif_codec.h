#pragma once

#include <cstdint>
#include <span>

#include "common/result.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_readers.h"

namespace orvane {

// Codec library GIF reading from memory, through the registry's GIF decoder
// (the same one the loader uses for ".gif" files). GIF writing lives with
// the colour quantiser in the processing library.
Result<PackedDib, ImagingError> rdgifstreamdib(std::span<const std::uint8_t> bytes,
                                               const PictureReaders& readers = DefaultPictureReaders());

}  // namespace orvane
