/*
 * Extracts the TIFF preview from an EPS file that has the binary header. ParseHeader checks the
 * header's signature and reads the preview's offset and length from byte 20 on. Both entry points
 * then take those bytes, from memory or from the file, and pass them to DecodePreview, which
 * decodes the TIFF and tags the picture with its bits per sample.
 */
#include "imaging/readers/eps_reader.h"

#include <vector>

#include "common/byte_reader.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/codec/tiff_tags.h"
#include "imaging/file_bytes.h"

namespace orvane {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::uint16_t kBitsPerSample = 258;

struct PreviewPlace {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

Result<PreviewPlace, ImagingError> ParseHeader(std::span<const std::uint8_t> head) {
  ByteReader in(head);
  // The signature is read big-endian, in file order.
  if (in.u32be() != 0xC5D0D3C6) return Fail(ImagingError::kUnknownFormat);
  in.seek(20);
  // Offset first, then length, both little-endian; braced initialisation guarantees that reading
  // order.
  PreviewPlace place{in.u32le(), in.u32le()};
  // Checked once after all reads: a head shorter than 28 bytes gives kTooShort.
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  // A zero offset or length means the file has no TIFF preview.
  if (place.offset == 0 || place.length == 0) return Fail(ImagingError::kNoReader);  // no TIFF preview
  return place;
}

ReadResult DecodePreview(std::span<const std::uint8_t> tiff, const ImageLimits& limits) {
  // libtiff reads every depth and sample count itself, so the preview's tags
  // are read here but never rewritten.
  const int bits = static_cast<int>(readtagstream(tiff, kBitsPerSample).value_or(1));
  return PictureWithBits(readtiffiledibstream(tiff, limits), bits);
}

}  // namespace

ReadResult DecodeEpsPreview(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  auto place = ParseHeader(bytes.first(std::min(bytes.size(), kHeaderSize)));
  if (!place) return Fail(place.error());
  // The length is clipped to the data: 1000 bytes with offset 900 and length 500 decode the last
  // 100.
  if (place->offset >= bytes.size()) return Fail(ImagingError::kTooShort);
  const std::size_t length = std::min<std::size_t>(place->length, bytes.size() - place->offset);
  return DecodePreview(bytes.subspan(place->offset, length), limits);
}

ReadResult ReadEpsPreview(const std::string& path, const ImageLimits& limits) {
  auto head = ReadFileHead(path, kHeaderSize);
  if (!head) return Fail(head.error());
  auto place = ParseHeader(head->bytes);
  if (!place) return Fail(place.error());
  // Checked before reading, so a huge claimed length is rejected without allocating it.
  if (place->length > limits.maxAllocation) return Fail(ImagingError::kTooLarge);
  auto tiff = ReadFileRange(path, place->offset, place->length);
  if (!tiff) return Fail(tiff.error());
  return DecodePreview(*tiff, limits);
}

}  // namespace orvane
