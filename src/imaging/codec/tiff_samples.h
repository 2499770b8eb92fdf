#pragma once

#include <tiffio.h>

#include <cstdint>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_size_reduction.h"

namespace orvane {

// Grey and RGB pictures that libtiff's RGBA reader does not take or
// mistakes: samples of any width up to 32 bits, floating-point samples
// (0 to 1 shown), alpha beside samples under 8 bits, and grey kept in
// separate planes. libtiff still undoes compression and predictors.
bool NeedsSampleReader(TIFF* tiff);

// The picture as 24 bits of `size` (nearest pixel), translucent pixels on white.
Result<PackedDib, ImagingError> ReadTiffSamples(TIFF* tiff, PictureSize size, const ImageLimits& limits);

// Whether the stored strips or tiles can make the picture the header
// claims, by the most one stored byte of the file's compression can become.
bool TiffDataCoversPicture(TIFF* tiff, std::uint64_t fileBytes);

}  // namespace orvane
