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

// At most the first `count` bytes of the file (fewer when it is shorter).
Result<std::vector<std::uint8_t>, ImagingError> ReadFileHead(const std::string& path, std::size_t count);

// Replaces `path` with `bytes` whole or not at all: a temporary file in the
// same folder, flushed, then renamed over the target.
Status<ImagingError> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace orvane
