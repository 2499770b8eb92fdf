#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane {

// CRC-32 of the ZIP and zlib formats (reflected 0xEDB88320, initial all ones,
// final complement). Pass the previous result as `crc` to continue a running sum.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

// CRC-32 of a text's bytes as a signed 32-bit value: cache file names, stream
// names, validity keys and the user sort order all use this signed form, so a
// sum with the top bit set prints with a minus sign.
std::int32_t Crc32OfText(std::string_view text);

}  // namespace orvane
