#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane {

// Every FlashPix stream starts with a header of this many bytes; offsets in
// the subimage header and the tile table count from the stream's start or,
// for tile data, from just after it.
inline constexpr std::size_t kFlashPixStreamHeader = 28;
inline constexpr std::int32_t kFlashPixTileSide = 64;
// Tile tables of this many entries or more are not read.
inline constexpr std::uint32_t kFlashPixMaxTiles = 10000;

// The size and tile layout of one resolution ("Subimage 0000 Header").
struct SubimageHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t tileCount = 0;
  std::uint32_t channels = 0;
};

struct FlashPixTile {
  std::uint32_t offset = 0;  // in the data stream, after its stream header
  std::uint32_t size = 0;
  std::uint32_t compression = 0;
  std::uint32_t subtype = 0;

  bool jpeg() const { return compression == 2; }
  bool convertsColour() const { return ((subtype >> 16) & 0xFF) != 0; }
  bool sharedTables() const { return ((subtype >> 24) & 0xFF) != 0; }
};

// The header at offset 28 of the header stream's bytes; nothing when the
// bytes end early or the size or channel count cannot be a picture.
std::optional<SubimageHeader> ParseSubimageHeader(std::span<const std::uint8_t> stream);

// The tile table that follows the header directly, one 16-byte entry per
// tile in row order; nothing when it holds kFlashPixMaxTiles tiles or more
// or the bytes end early.
std::optional<std::vector<FlashPixTile>> ParseTileTable(std::span<const std::uint8_t> stream,
                                                        const SubimageHeader& header);

}  // namespace orvane
