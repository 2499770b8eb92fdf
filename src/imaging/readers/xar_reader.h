#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "imaging/image_limits.h"
#include "imaging/picture_readers.h"

namespace orvane {

// The preview picture inside a XAR drawing: first the 16384 bytes from
// offset 65 (fewer when the file ends sooner), then, when they hold no
// picture, the preview record found by walking the file's records. Either is
// decoded by whichever reader recognises it: the format registry first, then
// the JPEG, PNG and BMP readers.
ReadResult ReadXarPreview(const std::string& path, const PictureReaders& readers,
                          const ImageLimits& limits = DefaultImageLimits());
ReadResult DecodeXarPreview(std::span<const std::uint8_t> bytes, const PictureReaders& readers,
                            const ImageLimits& limits = DefaultImageLimits());

// Where a record's data lies in the file.
struct XarRecordData {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// Walks the records that `head` (the start of a file of `fileSize` bytes)
// holds to the preview record. The walk is bounded and ends at a record that
// runs past the file, at the end-of-file record or where compressed records
// begin; a preview record may run past `head`.
std::optional<XarRecordData> FindXarPreviewRecord(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace orvane
