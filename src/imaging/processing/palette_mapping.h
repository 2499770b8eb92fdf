#pragma once

#include <cstddef>
#include <span>

#include "imaging/packed_dib.h"

namespace orvane {

// Both write palette indices into `indexed`, an indexed picture (1, 4 or 8
// bits) of the same size as the 24-bit `picture24`.

// When the picture has at most as many distinct colours as `indexed` has
// colour-table entries, fills the table with them, maps every pixel exactly
// and answers true. Otherwise answers false; `indexed` then holds garbage.
bool MapExactColours(const PackedDib& picture24, PackedDib& indexed);

// Maps every pixel to the nearest entry of `palette` after adding the error
// carried from its neighbours (Floyd-Steinberg weights, rows alternating in
// direction), so that smooth shades become fine dither instead of bands.
// The palette is copied into the colour table.
void MapWithErrorDiffusion(const PackedDib& picture24, std::span<const RgbQuad> palette, PackedDib& indexed);

}  // namespace orvane
