#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/result.h"
#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/jpeg_decoder.h"
#include "imaging/packed_dib.h"
#include "imaging/picture_info.h"

namespace orvane {

struct JpegPicture {
  PackedDib dib;              // 24 bits, upright
  JpegParameters parameters;  // as stored in the file
  bool truncated = false;     // the data ended or broke early; the rows before are kept
};

// Decodes a JPEG file into a 24-bit picture turned upright by its EXIF
// orientation. `reduction` 1 decodes at full size; any other value lets the
// decoder pick 8, 4, 2 or 1 so that the picture still covers `thumbTarget`.
// Records "JPEG", the shown width and height and 8 x components in `sink`.
// kNotAJpeg when the file does not start like a JPEG. An `observer` is told
// of the rows as they come when they need no turning and no recolouring.
Result<JpegPicture, ImagingError> DecodeJpegFile(const std::string& path, int reduction, PictureSize thumbTarget,
                                                 PictureInfoSink& sink,
                                                 const ImageLimits& limits = DefaultImageLimits(),
                                                 DecodedRowsObserver* observer = nullptr);

// Decodes JPEG bytes into a 24-bit picture, as stored; a truncated stream
// keeps its decoded rows. Records nothing. Full size, or with `covering` set,
// at the largest DCT reduction whose picture still covers it once fitted.
Result<PackedDib, ImagingError> DecodeJpegBuffer(std::span<const std::uint8_t> bytes,
                                                 const ImageLimits& limits = DefaultImageLimits(),
                                                 PictureSize covering = {});

// Encodes a 24-bit picture at quality 80 into `buffer`; the bytes written,
// 0 when the picture cannot be encoded or the buffer is too small.
std::size_t EncodeJpegBuffer(const PackedDib& dib, std::span<std::uint8_t> buffer);

}  // namespace orvane
