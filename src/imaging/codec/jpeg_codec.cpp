/*
 * Thin JPEG entries: reading forwards to the buffer decoder; writing encodes one grey component
 * when bits is 8 and colour otherwise; the file writer stores bytes only if encoding succeeded.
 */
#include "imaging/codec/jpeg_codec.h"

#include "imaging/codec/codec_file.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {

Result<PackedDib, ImagingError> rdjpgstreamdib(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  return DecodeJpegBuffer(bytes, limits);
}

Result<std::vector<std::uint8_t>, ImagingError> wrjpgstreamdib(const PackedDib& dib, int quality, int bits) {
  return EncodeJpeg(dib, quality, bits == 8 ? JpegComponents::kGrey : JpegComponents::kColour);
}

Status<ImagingError> wrjpgfiledib(const std::string& path, int quality, const PackedDib& dib, int bits) {
  return WriteEncoded(path, wrjpgstreamdib(dib, quality, bits));
}

}  // namespace orvane
