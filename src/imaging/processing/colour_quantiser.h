#pragma once

#include <cstddef>
#include <vector>

#include "imaging/packed_dib.h"

namespace orvane {

// A palette of at most `maxColours` colours for a 24-bit picture, chosen by
// variance-minimising box splitting of the colour histogram: each step cuts
// the box with the largest colour variance where the cut removes the most
// variance, and each palette entry is the mean of its box. Grey and nearly
// grey pictures get all their tones, photos their dominant hues.
std::vector<RgbQuad> QuantisePalette(const PackedDib& picture24, std::size_t maxColours);

}  // namespace orvane
