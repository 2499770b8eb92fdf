/*
 * Computes CRC-32 with a 256-entry table built at compile time, one table lookup per input byte.
 * The value is complemented on entry and on exit, so passing a previous result as crc continues
 * that running sum.
 */
#include "common/crc32.h"

#include <array>

namespace orvane {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Each of the eight steps shifts one bit out, folding in the polynomial when that bit was set.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::int32_t Crc32OfText(std::string_view text) {
  // The cast keeps the 32 bits and only reinterprets them as signed.
  return static_cast<std::int32_t>(Crc32(text.data(), text.size()));
}

}  // namespace orvane
