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

// A 24-bit copy of any picture the DIB layout allows; `dib` itself when it
// already has 24 bits.
PackedDib WidenTo24(PackedDib dib);

}  // namespace orvane
