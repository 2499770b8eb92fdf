#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"
#include "imaging/imaging_error.h"

namespace orvane {

// The whole file, refused when it is larger than `maxBytes`.
Result<std::vector<std::uint8_t>, ImagingError> ReadFileBytes(const std::string& path,
                                                               std::int64_t maxBytes);

// The first bytes of a file, at most `count` of them, with the file's size.
struct FileHead {
  std::vector<std::uint8_t> bytes;
  std::uint64_t fileSize = 0;
};
Result<FileHead, ImagingError> ReadFileHead(const std::string& path, std::size_t count);

// At most `count` bytes from `offset` (fewer near the end).
Result<std::vector<std::uint8_t>, ImagingError> ReadFileRange(const std::string& path, std::uint64_t offset,
                                                               std::size_t count);

// Replaces `path` with `bytes` whole or not at all: a temporary file in the
// same folder, flushed, then renamed over the target.
Status<ImagingError> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace orvane
