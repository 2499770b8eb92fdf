#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/storage/compound_file.h"

namespace orvane::test {

// How the tiles of one resolution are stored.
enum class TileCoding {
  kRaw,          // red, green, blue bytes
  kJpegShared,   // YCbCr JPEG, tables in the "Image Contents" property stream
  kJpegOwn,      // YCbCr JPEG with its own tables
  kJpegRgb,      // JPEG of red, green, blue without colour conversion
  kJpegYCbCrA,   // four channels, YCbCr and opacity, converted by the reader
};

struct FixtureResolution {
  std::int32_t width;
  std::int32_t height;
  TileCoding coding;
};

// The fixture picture's red, green, blue at (x, y) of a resolution of the
// given size: smooth, so JPEG keeps it close, and the same at every size.
std::array<std::uint8_t, 3> FixtureColour(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// Writes a FlashPix file with the resolutions given smallest first
// ("Resolution 0000" the smallest).
void WriteFlashPix(const std::filesystem::path& path, const std::vector<FixtureResolution>& resolutions);

// The same into an open root storage, for fixtures that break one part later.
void WriteFlashPixInto(storage::Storage root, const std::vector<FixtureResolution>& resolutions);

}  // namespace orvane::test
