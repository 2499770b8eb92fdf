#include "imaging/decoders/lzw_decoder.h"

#include <algorithm>
#include <array>

namespace orvane {
namespace {

constexpr unsigned kTableSize = 4096;
constexpr unsigned kMaxWidth = 12;

}  // namespace

void LzwDecompressor::Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) {
  // Larger sizes would put the clear code outside the 12-bit code space.
  if (initialCodeSize_ >= kMaxWidth) return;
  const unsigned initialWidth = initialCodeSize_ + 1u;
  const unsigned clear = 1u << initialCodeSize_;
  const unsigned end = clear + 1;
  unsigned width = initialWidth;
  unsigned freeCode = clear + 2;
  bool havePrevious = false;
  unsigned previous = 0;
  std::uint8_t firstChar = 0;

  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint8_t, kTableSize> suffix{};
  for (unsigned i = 0; i < clear; ++i) suffix[i] = static_cast<std::uint8_t>(i);
  std::array<std::uint8_t, kTableSize + 2> stack;

  const std::uint8_t* in = source.data();
  std::size_t left = source.size();
  std::uint8_t* out = dest.data();
  std::size_t wanted = dest.size();
  std::uint32_t buffer = 0;
  unsigned bits = 0;

  while (wanted > 0 && left > 0) {
    // Only a run of rejected codes leaves this many bits waiting; they are
    // dropped rather than shifted out of the buffer.
    if (bits > 24) {
      buffer = 0;
      bits = 0;
    }
    buffer |= static_cast<std::uint32_t>(*in++) << bits;
    bits += 8;
    --left;
    while (bits >= width && wanted > 0) {
      const unsigned code = buffer & ((1u << width) - 1);
      buffer >>= width;
      bits -= width;
      if (code == end) break;
      if (code == clear) {
        width = initialWidth;
        freeCode = clear + 2;
        havePrevious = false;
        continue;
      }
      if (code > freeCode) break;
      if (!havePrevious) {
        firstChar = suffix[code];
        *out++ = firstChar;
        --wanted;
        previous = code;
        havePrevious = true;
        continue;
      }

      std::size_t depth = 0;
      unsigned walk = code;
      if (code == freeCode) {
        stack[depth++] = firstChar;
        walk = previous;
      }
      // Chains of valid data are shorter than the table; a longer one can
      // only come from garbled codes and would never end.
      while (walk > clear && depth < kTableSize) {
        stack[depth++] = suffix[walk];
        walk = prefix[walk];
      }
      if (walk > clear) break;
      firstChar = suffix[walk];
      stack[depth++] = firstChar;

      // A full table takes no more entries until the next clear code.
      if (freeCode < kTableSize) {
        prefix[freeCode] = static_cast<std::uint16_t>(previous);
        suffix[freeCode] = firstChar;
        if (freeCode == (1u << width) - 1 && width < kMaxWidth) ++width;
        ++freeCode;
      }
      previous = code;

      const std::size_t written = std::min(depth, wanted);
      for (std::size_t k = 0; k < written; ++k) out[k] = stack[depth - 1 - k];
      out += written;
      wanted -= written;
    }
  }
  source = {in, left};
  dest = {out, wanted};
}

}  // namespace orvane
