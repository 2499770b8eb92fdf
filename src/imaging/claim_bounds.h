#pragma once

#include <algorithm>
#include <cstdint>

namespace orvane {

// How large a picture a file's data can back. A header may claim any size;
// readers refuse a claim beyond what the data could produce before they
// allocate anything, so a few bytes never cost hundreds of megabytes.

// A file holding less than this share (1/16) of what its header claims is
// refused as corrupt; a truncated one holding more still shows what it has.
inline constexpr std::uint64_t kLeastShareHeld = 16;

inline bool HoldsEnoughOf(std::uint64_t claimed, std::uint64_t held) { return held * kLeastShareHeld >= claimed; }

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
inline std::uint64_t DeflateLargestOutput(std::uint64_t inputBytes) { return inputBytes * 1032 + 258; }

}  // namespace orvane
