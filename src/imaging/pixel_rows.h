#pragma once

#include <cstdint>
#include <span>

#include "imaging/packed_dib.h"

namespace orvane {

// One row of `width` pixels at 1, 4 or 8 bits (indices into `palette`), 16
// bits (5-5-5), 24 bits or 32 bits (blue, green, red, unused) as blue, green,
// red bytes. Indices beyond the palette give black.
void ExpandRowToBgr(const std::uint8_t* in, int bits, std::span<const RgbQuad> palette, std::int32_t width,
                    std::uint8_t* out);

// Blue, green, red to grey with the usual luma weights; `out` may be `in`.
void BgrRowToGrey(const std::uint8_t* in, std::int32_t width, std::uint8_t* out);

// Index `value` into a packed row of 1-, 4- or 8-bit pixels at `x`.
void PutIndex(std::uint8_t* row, int bits, std::int32_t x, unsigned value);
unsigned GetIndex(const std::uint8_t* row, int bits, std::int32_t x);

// A 24-bit copy of a 1-, 4-, 8-, 16- or 32-bit picture; empty for other
// depths or when memory runs out.
PackedDib CopyAs24(const PackedDib& dib);

// The picture a writer stores for a requested depth: `dib` itself at its own
// depth, a 24-bit copy (kept in `holder`) when 24 bits are asked of a smaller
// one; null for any other depth, which the caller must reduce first.
const PackedDib* DibForDepth(const PackedDib& dib, int bits, PackedDib& holder);

}  // namespace orvane
