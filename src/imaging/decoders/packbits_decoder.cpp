/*
 * Expands PackBits data from `source` into `dest` until either runs out, then leaves both spans
 * starting just past what was read and written, so a caller can go on from there, row by row.
 */
#include "imaging/decoders/packbits_decoder.h"

#include <algorithm>
#include <cstring>

namespace orvane {

void PackBitsDecompressor::Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) {
  const std::uint8_t* in = source.data();
  std::size_t left = source.size();
  std::uint8_t* out = dest.data();
  std::size_t wanted = dest.size();
  while (wanted > 0 && left > 0) {
    // A header byte of 0 to 127 copies the next n+1 bytes as they are; -1 to -127 repeats the next
    // byte 1-n times, so -3 gives four copies.
    const int n = static_cast<std::int8_t>(*in++);
    --left;
    if (n >= 0) {
      // A literal run is clamped to the input that is left, and bytes beyond the output are still
      // skipped, so `source` always ends after the whole run.
      const std::size_t run = std::min<std::size_t>(static_cast<std::size_t>(n) + 1, left);
      const std::size_t copied = std::min(run, wanted);
      std::memcpy(out, in, copied);
      out += copied;
      wanted -= copied;
      in += run;
      left -= run;
    } else if (n != -128) {  // -128 is a no-op byte
      // A repeat header with no value byte after it ends decoding, with the header already
      // consumed.
      if (left == 0) break;
      const std::size_t run = std::min<std::size_t>(static_cast<std::size_t>(1 - n), wanted);
      std::memset(out, *in, run);
      ++in;
      --left;
      out += run;
      wanted -= run;
    }
  }
  source = {in, left};
  dest = {out, wanted};
}

}  // namespace orvane
