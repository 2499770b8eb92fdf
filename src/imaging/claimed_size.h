#pragma once

#include <algorithm>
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

// The same test with the held and claimed amounts the other way round.
constexpr bool HoldsEnoughOf(std::uint64_t claimed, std::uint64_t held) { return StoredRowsSuffice(held, claimed); }

// Output of LZW codes of at least `firstCodeBits` each: the n-th code after a
// clear yields at most n values, and no string outgrows the 4096-entry table.
inline std::uint64_t LzwLargestOutput(std::uint64_t inputBytes, unsigned firstCodeBits) {
  constexpr std::uint64_t kLongestString = 4097;
  const std::uint64_t codes = inputBytes * 8 / std::max(1u, firstCodeBits);
  const std::uint64_t growing = std::min(codes, kLongestString);
  return growing * (growing + 1) / 2 + (codes - growing) * kLongestString;
}

// Output of run-length data whose packets take `packetBytes` and repeat at
// most `longestRun` values.
inline std::uint64_t RunLengthLargestOutput(std::uint64_t inputBytes, std::uint64_t packetBytes,
                                            std::uint64_t longestRun) {
  return (inputBytes + packetBytes - 1) / packetBytes * longestRun;
}

// Deflate turns one input byte into at most 1032 output bytes (a 258-byte
// match from a 2-bit code, four per byte), plus the first byte's worth.
inline std::uint64_t DeflateLargestOutput(std::uint64_t inputBytes) {
  return inputBytes * kDeflateExpansion + 258;
}

}  // namespace orvane
