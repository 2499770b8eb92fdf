/*
 * Parses a resolution's header and its tile table from the header stream's bytes, each at a fixed
 * offset past the 28-byte stream header.
 */
#include "imaging/flashpix/flashpix_subimage.h"

#include "common/byte_reader.h"

namespace orvane {
namespace {

constexpr std::size_t kSubimageHeaderBytes = 36;

}  // namespace

std::optional<SubimageHeader> ParseSubimageHeader(std::span<const std::uint8_t> stream) {
  ByteReader in(stream);
  in.seek(kFlashPixStreamHeader);
  in.skip(4);  // header length
  SubimageHeader header;
  header.width = in.i32le();
  header.height = in.i32le();
  header.tileCount = in.u32le();
  in.skip(8);  // tile width and height: always 64
  header.channels = in.u32le();
  if (!in.ok() || header.width <= 0 || header.height <= 0) return std::nullopt;
  // Only one to four channels pass, which the tile buffer sizes and decoders depend on.
  if (header.channels < 1 || header.channels > 4) return std::nullopt;
  return header;
}

std::optional<std::vector<FlashPixTile>> ParseTileTable(std::span<const std::uint8_t> stream,
                                                        const SubimageHeader& header) {
  // Checked before allocating, so a claimed count cannot size a huge vector.
  if (header.tileCount >= kFlashPixMaxTiles) return std::nullopt;
  ByteReader in(stream);
  // The table starts at byte 64: 28 for the stream header plus 36 for the subimage header.
  in.seek(kFlashPixStreamHeader + kSubimageHeaderBytes);
  std::vector<FlashPixTile> tiles(header.tileCount);
  for (FlashPixTile& tile : tiles) {
    tile.offset = in.u32le();
    tile.size = in.u32le();
    tile.compression = in.u32le();
    tile.subtype = in.u32le();
  }
  if (!in.ok()) return std::nullopt;
  return tiles;
}

}  // namespace orvane
