#pragma once

#include <cstdint>

namespace orvane {

// What a picture file claims is bounded by what its data can produce, so a
// few bytes cannot make a reader allocate a huge picture.

// Most bytes one input byte can become, by compression.
inline constexpr std::uint64_t kPackBitsExpansion = 64;  // 2 bytes give a run of 128
inline constexpr std::uint64_t kDeflateExpansion = 1032;
// A 9-bit code can repeat a string of up to 4096 bytes.
inline constexpr std::uint64_t kLzwExpansion = 4096 * 8 / 9 + 1;

// Stored rows may be cut short (the rows present still show), but a file
// holding less than this share of what it claims is no picture.
inline constexpr std::uint64_t kLeastStoredShare = 16;

constexpr std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// Uncompressed rows: `stored` bytes hold at least the least share of `claimed`.
constexpr bool StoredRowsSuffice(std::uint64_t stored, std::uint64_t claimed) {
  return SaturatingProduct(stored, kLeastStoredShare) >= claimed;
}

// Compressed data: `stored` bytes growing by at most `expansion` each can make `claimed`.
constexpr bool CompressedDataSuffices(std::uint64_t stored, std::uint64_t expansion, std::uint64_t claimed) {
  return SaturatingProduct(stored, expansion) >= claimed;
}

}  // namespace orvane
