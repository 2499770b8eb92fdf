#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orvane {

// Tag access on TIFF bytes in memory (first directory only): the first value
// of a BYTE, SHORT or LONG tag, and replacing every value of such a tag in
// place. Used on the TIFF previews inside EPS files.
std::optional<std::uint32_t> readtagstream(std::span<const std::uint8_t> tiff, std::uint16_t tag);
bool writetagstream(std::span<std::uint8_t> tiff, std::uint16_t tag, std::uint32_t value);

}  // namespace orvane
