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

// TIFF compression codes the program writes.
inline constexpr int kTiffNone = 1, kTiffGroup4 = 4, kTiffPackBits = 32773;

// The first picture of a TIFF file as 24 bits, rows as stored (the
// orientation tag is applied by the loader), 1/`reduction` the size by
// nearest pixel. Any photometric interpretation and compression libtiff can
// turn into colours is read; translucent pixels are composited on white.
struct TiffPicture {
  PackedDib dib;
  int orientation = 1;
};
Result<TiffPicture, ImagingError> readtiffstream(std::span<const std::uint8_t> bytes, int reduction = 1,
                                                 const ImageLimits& limits = DefaultImageLimits());

// "<colour> <compression>" as the loader checks it, e.g. "RGB LZW", "GRAYSCALE GRP4FAX".
std::string TiffCompressionName(int photometric, int compression);

// A TIFF of the picture: 1 bit as bilevel, 4 and 8 bits with a colour map,
// 24 bits as RGB; `compression` is a TIFF compression code (CCITT Group 4
// only for 1 bit).
Result<std::vector<std::uint8_t>, ImagingError> writetiffstreamdib(const PackedDib& dib, int compression, int bits);

// The same pictures read from and written to files.
Result<TiffPicture, ImagingError> readtiffile(const std::string& path, int reduction = 1,
                                              const ImageLimits& limits = DefaultImageLimits());
Status<ImagingError> writetiffiledib(const std::string& path, int compression, const PackedDib& dib, int bits);

// The picture alone, for a TIFF preview held inside another file.
Result<PackedDib, ImagingError> readtiffiledibstream(std::span<const std::uint8_t> bytes,
                                                     const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
