#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "imaging/bitmap.h"
#include "imaging/flashpix/flashpix_subimage.h"
#include "imaging/jpeg/jpeg_decoder.h"

namespace orvane {

// One decoded tile: 64 x 64 pixels, blue, green, red, rows top-down.
using FlashPixTilePixels = std::array<std::uint8_t, kFlashPixTileSide * kFlashPixTileSide * 3>;

// Decodes a JPEG tile (with the picture's shared tables when it uses them);
// false when the JPEG layer cannot.
bool DecodeJpegTile(std::span<const std::uint8_t> data, const FlashPixTile& tile, std::uint32_t channels,
                    const JpegTables* tables, FlashPixTilePixels& pixels);

// A raw tile: pixels of `channels` bytes, red, green, blue first; bytes
// missing at the end stay black.
void DecodeRawTile(std::span<const std::uint8_t> data, std::uint32_t channels, FlashPixTilePixels& pixels);

// Paints the tile with its top-left corner at (x, y), clipped to the picture.
void PaintTile(const FlashPixTilePixels& pixels, std::int32_t x, std::int32_t y, Bitmap& picture);

}  // namespace orvane
