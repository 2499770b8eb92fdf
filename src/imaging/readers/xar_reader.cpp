/*
 * Finds and decodes the preview picture of a XAR drawing. The fixed block at offset 65 is tried
 * first. When it holds no picture, FindXarPreviewRecord walks the records after the signature to
 * the preview record. DecodeXar then decodes that record from the bytes in hand, or through its
 * readBeyond callback from the file. DecodePreviewBlock tries the format registry, then checks for
 * JPEG, PNG and BMP signatures.
 */
#include "imaging/readers/xar_reader.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "common/byte_reader.h"
#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {
namespace {

constexpr std::size_t kPreviewOffset = 65;
constexpr std::size_t kPreviewBytes = 16384;
constexpr std::uint8_t kSignature[] = {'X', 'A', 'R', 'A', 0xA3, 0xA3, 0x0D, 0x0A};
constexpr std::uint32_t kEndOfFileTag = 0;
constexpr std::uint32_t kStartCompressionTag = 30;
constexpr std::uint32_t kPreviewTag = 61;
// The preview sits among the first few records; a walk this long has lost its way.
constexpr int kMostRecordsWalked = 64;

// A picture from the registry, or any registry error other than kUnknownFormat, is final. The
// registry has recognised the block, so its failure is reported instead of passing the bytes on to
// the built-in readers.
ReadResult DecodePreviewBlock(std::span<const std::uint8_t> block, const PictureReaders& readers,
                              const ImageLimits& limits) {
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

ReadResult DecodeFixedBlock(std::span<const std::uint8_t> bytes, const PictureReaders& readers,
                            const ImageLimits& limits) {
  // At least one byte past offset 65 is needed. A 1000-byte file yields the 935 bytes from 65 on;
  // a larger file is cut to 16384 bytes.
  if (bytes.size() <= kPreviewOffset) return Fail(ImagingError::kTooShort);
  return DecodePreviewBlock(bytes.subspan(kPreviewOffset, std::min(kPreviewBytes, bytes.size() - kPreviewOffset)),
                            readers, limits);
}

using RecordBytes = Result<std::vector<std::uint8_t>, ImagingError>;

// The fixed block, then the preview record; `readBeyond` fetches a record
// that runs past `head`.
template <typename ReadBeyond>
ReadResult DecodeXar(std::span<const std::uint8_t> head, std::uint64_t fileSize, const PictureReaders& readers,
                     const ImageLimits& limits, ReadBeyond readBeyond) {
  auto fixed = DecodeFixedBlock(head, readers, limits);
  if (fixed) return fixed;
  const auto record = FindXarPreviewRecord(head, fileSize);
  // When no record is usable, or the record is larger than the allocation limit, the caller sees
  // the fixed block's own error.
  if (!record || static_cast<std::int64_t>(record->size) > limits.maxAllocation) return fixed;
  // A record lying wholly inside head is decoded in place, with no second read.
  if (record->offset + record->size <= head.size()) {
    return DecodePreviewBlock(head.subspan(record->offset, record->size), readers, limits);
  }
  RecordBytes preview = readBeyond(*record);
  if (!preview) return Fail(preview.error());
  return DecodePreviewBlock(*preview, readers, limits);
}

}  // namespace

std::optional<XarRecordData> FindXarPreviewRecord(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  if (head.size() < sizeof kSignature || std::memcmp(head.data(), kSignature, sizeof kSignature) != 0) {
    return std::nullopt;
  }
  ByteReader in(head);
  in.skip(sizeof kSignature);
  // Each record is a 4-byte tag and a 4-byte size, both little-endian, followed by its data. The
  // data offset is the position just after those eight bytes, so a preview record straight after
  // the signature gives offset 16.
  for (int walked = 0; walked < kMostRecordsWalked; ++walked) {
    const std::uint32_t tag = in.u32le();
    const std::uint32_t size = in.u32le();
    if (!in.ok() || tag == kEndOfFileTag || tag == kStartCompressionTag) return std::nullopt;
    const XarRecordData data{in.position(), size};
    if (data.offset + data.size > fileSize) return std::nullopt;
    if (tag == kPreviewTag) return data;
    // Skipping fails when a record runs past head, so every record before the preview must lie
    // wholly within head.
    if (!in.skip(size)) return std::nullopt;
  }
  return std::nullopt;
}

ReadResult DecodeXarPreview(std::span<const std::uint8_t> bytes, const PictureReaders& readers,
                            const ImageLimits& limits) {
  // FindXarPreviewRecord returns only records ending at or before fileSize, which here is the
  // span's own size. The record therefore always lies inside the span, and this callback is not
  // reached.
  return DecodeXar(bytes, bytes.size(), readers, limits, [](const XarRecordData&) -> RecordBytes {
    return Fail(ImagingError::kTooShort);  // the whole file is at hand
  });
}

ReadResult ReadXarPreview(const std::string& path, const PictureReaders& readers, const ImageLimits& limits) {
  auto head = ReadFileHead(path, kPreviewOffset + kPreviewBytes);
  if (!head) return Fail(head.error());
  return DecodeXar(head->bytes, head->fileSize, readers, limits,
                   [&path](const XarRecordData& record) { return ReadFileRange(path, record.offset, record.size); });
}

}  // namespace orvane
