#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace orvane {

// Enough of a file's beginning for every can-load-stream test.
inline constexpr std::uint64_t kFileHeadBytes = 4096;

// Up to `maxCount` bytes of the file from `offset` (fewer when the file ends
// first); nullopt when the file cannot be opened or read, or holds more than
// `maxCount` bytes there and `mustFit` is set.
std::optional<std::vector<std::uint8_t>> ReadFileRange(const std::filesystem::path& file, std::uint64_t offset,
                                                       std::uint64_t maxCount, bool mustFit = false);

inline std::optional<std::vector<std::uint8_t>> ReadFileHead(const std::filesystem::path& file) {
  return ReadFileRange(file, 0, kFileHeadBytes);
}

}  // namespace orvane
