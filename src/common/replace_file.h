#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "common/result.h"

namespace orvane {

// Writes `bytes` to `path` through a new file beside it that is flushed to
// disk and then renamed over `path`, so readers see the old file or the
// complete new one, never a half-written one. On failure `path` is untouched
// and no temporary file is left.
Status<std::errc> WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace orvane
