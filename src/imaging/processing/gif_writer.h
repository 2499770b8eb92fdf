#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"
#include "imaging/processing/processing_error.h"

namespace orvane {

// GIF encoding through giflib. Pictures deeper than the GIF's depth are
// reduced with ReduceDib first (a palette for the picture, error-diffusion
// dither); indexed pictures that fit are written with their own colours.

// The GIF file's bytes at 8 bits.
ProcessingResult<std::vector<std::uint8_t>> wrgifstreamdib(const PackedDib& dib);

// Writes the picture as a GIF of `bits` (1, 4 or 8) bits per pixel; the file
// is replaced whole or not at all.
Status<ProcessingError> wrgiffiledib(const std::filesystem::path& path, int bits, const PackedDib& dib);
Status<ProcessingError> writegiffile(const std::filesystem::path& path, int bits, const Bitmap& bitmap);

}  // namespace orvane
