#include "imaging/readers/xar_reader.h"

#include <png.h>

#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {
namespace {

constexpr std::size_t kPreviewOffset = 65;
constexpr std::size_t kPreviewBytes = 16384;

}  // namespace

ReadResult DecodeXarPreview(std::span<const std::uint8_t> bytes, const PictureReaders& readers,
                            const ImageLimits& limits) {
  if (bytes.size() <= kPreviewOffset) return Fail(ImagingError::kTooShort);
  const auto block = bytes.subspan(kPreviewOffset, std::min(kPreviewBytes, bytes.size() - kPreviewOffset));
  if (readers.registeredFormat) {
    auto picture = readers.registeredFormat(block);
    if (picture || picture.error() != ImagingError::kUnknownFormat) return picture;
  }
  // Drawings saved by later versions carry JPEG, PNG or BMP previews.
  if (block.size() >= 3 && block[0] == 0xFF && block[1] == 0xD8 && block[2] == 0xFF) {
    return PictureWithBits(DecodeJpegBuffer(block, limits), 24);
  }
  if (block.size() >= 8 && png_sig_cmp(block.data(), 0, 8) == 0)
    return PictureWithBits(rdpngstreamdib(block, limits), 24);
  if (block.size() >= 2 && block[0] == 'B' && block[1] == 'M')
    return PictureWithBits(rdbmpstreamdib(block, 1, limits), 24);
  return Fail(ImagingError::kUnknownFormat);
}

ReadResult ReadXarPreview(const std::string& path, const PictureReaders& readers, const ImageLimits& limits) {
  auto bytes = ReadFileRange(path, 0, kPreviewOffset + kPreviewBytes);
  if (!bytes) return Fail(bytes.error());
  return DecodeXarPreview(*bytes, readers, limits);
}

}  // namespace orvane
