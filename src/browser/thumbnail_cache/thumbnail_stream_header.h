#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The 20 bytes in front of every thumbnail in a cache stream, all 32-bit
// little-endian: validity key, the first four characters of the type name
// (zero-padded), width, height, bits per pixel. The layout is fixed byte for
// byte: cache files written on other machines and systems read the same.
inline constexpr std::size_t kThumbHeaderSize = 20;

struct ThumbnailStreamHeader {
  std::int32_t Key = 0;
  std::string TypeName;  // up to 4 characters
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitsPerPixel = 0;
  friend bool operator==(const ThumbnailStreamHeader&, const ThumbnailStreamHeader&) = default;
};

// The stream name of a listed file: the decimal signed CRC-32 of its name.
std::string ThumbStreamName(std::string_view fileName);
// The key a current thumbnail carries: CRC-32 of the decimal size followed
// directly by the decimal packed write time (both signed).
std::int32_t ThumbValidityKey(std::int32_t size, std::int32_t fileTime);

// The header at the start of `bytes`; none when fewer than 20 bytes.
std::optional<ThumbnailStreamHeader> ParseThumbStreamHeader(std::span<const std::uint8_t> bytes);
// Header and thumbnail as one stream.
std::vector<std::uint8_t> BuildThumbStream(const ThumbnailStreamHeader& header, std::span<const std::uint8_t> thumbnail);

}  // namespace orvane
