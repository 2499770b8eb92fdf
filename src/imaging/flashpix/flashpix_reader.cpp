/*
 * Reads a FlashPix picture from a compound file. It opens the picture object, counts its
 * resolution storages and reads the largest one's header for the full size. It then reads the
 * chosen resolution's header and tile table and decodes every tile, in row order, into a 24-bit
 * bitmap. JPEG tiles that share tables get them from the object's property stream, which is read
 * at most once. Errors name the stage that failed, and the loader wrapper maps them to general
 * imaging errors.
 */
#include "imaging/flashpix/flashpix_reader.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "imaging/bitmap_conversion.h"
#include "imaging/flashpix/flashpix_subimage.h"
#include "imaging/flashpix/flashpix_tile.h"

namespace orvane {
namespace {

using storage::Storage;

// Property streams hold a few kilobytes; the header stream at most the
// header and a table of kFlashPixMaxTiles entries.
constexpr std::uint64_t kMaxPropertyBytes = 1 << 20;
// 64 covers the stream header and the subimage header together; each tile table entry is 16 bytes.
constexpr std::uint64_t kMaxHeaderBytes = 64 + 16 * std::uint64_t{kFlashPixMaxTiles};

// Number 1 gives "Resolution 0001".
std::string ResolutionName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Resolution %04d", number);
  return name;
}

struct Subimage {
  SubimageHeader header;
  std::vector<FlashPixTile> tiles;
};

// Opens resolution `number` of the picture object and reads its header (and
// tile table when `withTiles`).
Result<Subimage, FlashPixError> ReadSubimage(const Storage& object, int number, bool withTiles,
                                             std::optional<Storage>* resolution = nullptr) {
  // A negative number, as when no resolution storage was counted, fails like a missing storage.
  auto storage = number < 0 ? storage::StorageResult<Storage>(Fail(storage::StorageError::kNotFound))
                            : object.OpenStorage(ResolutionName(number));
  if (!storage) return Fail(FlashPixError::kResolutionStorage);
  auto stream = storage->OpenStream("Subimage 0000 Header");
  if (!stream) return Fail(FlashPixError::kHeaderStream);
  auto bytes = stream->ReadAll(kMaxHeaderBytes);
  if (!bytes) return Fail(FlashPixError::kHeaderInfo);
  Subimage subimage;
  auto header = ParseSubimageHeader(*bytes);
  if (!header) return Fail(FlashPixError::kHeaderInfo);
  subimage.header = *header;
  if (withTiles) {
    auto tiles = ParseTileTable(*bytes, *header);
    if (!tiles) return Fail(FlashPixError::kHeaderInfo);
    subimage.tiles = std::move(*tiles);
  }
  // The opened storage is handed back only on success, so the caller can open its data stream.
  if (resolution) *resolution = std::move(*storage);
  return subimage;
}

}  // namespace

std::string_view FlashPixErrorText(FlashPixError error) {
  switch (error) {
    case FlashPixError::kRootStorage: return "Failed to open the FPX file root storage!";
    case FlashPixError::kDataObjectStore: return "Failed to open the Data Object Store storage!";
    case FlashPixError::kResolutionStorage: return "Failed to open the Resolution 0000 storage!";
    case FlashPixError::kHeaderStream: return "Failed to open the Subimage 0000 Header stream!";
    case FlashPixError::kImageData: return "Failed to read the image stream data!";
    case FlashPixError::kHeaderInfo:
      return "Couldn't open the designated FPX file.\nFailed to extract Image header info from FPX file!";
    case FlashPixError::kJpeg: return "Own: Error in IJL function.";
  }
  // Reached only for a value outside the enumerators.
  return "Couldn't open the designated FPX file.";
}

FlashPixResult ReadFlashPix(const std::string& fileName, bool bestResolution, const ImageLimits& limits) {
  auto file = storage::CompoundFile::Open(fileName, storage::OpenMode::kRead);
  if (!file) return Fail(FlashPixError::kRootStorage);
  return ReadFlashPixFrom(file->Root(), bestResolution, limits);
}

FlashPixResult ReadFlashPixFrom(const Storage& root, bool bestResolution, const ImageLimits& limits) {
  auto object = root.OpenStorage("Data Object Store 000001");
  if (!object) return Fail(FlashPixError::kDataObjectStore);
  auto elements = object->Enumerate();
  if (!elements) return Fail(FlashPixError::kDataObjectStore);
  int resolutions = 0;
  // Only the first 64 elements are examined, and every storage among them counts as a resolution.
  for (std::size_t i = 0; i < elements->size() && i < 64; ++i) {
    if ((*elements)[i].kind == storage::ElementKind::kStorage) ++resolutions;
  }
  const int chosen = bestResolution ? resolutions - 1 : (resolutions > 0 ? 1 : 0);

  // The largest resolution is read only for its header: its size is reported as the full size even
  // when a smaller one is decoded.
  auto largest = ReadSubimage(*object, resolutions - 1, false);
  if (!largest) return Fail(largest.error());
  std::optional<Storage> resolution;
  auto subimage = ReadSubimage(*object, chosen, true, &resolution);
  if (!subimage) return Fail(subimage.error());
  const SubimageHeader& header = subimage->header;

  auto data = resolution->OpenStream("Subimage 0000 Data");
  if (!data) return Fail(FlashPixError::kImageData);
  FlashPixPicture picture;
  // The bitmap is allocated under the caller's limits before any tile data is read.
  if (!picture.bitmap.allocate(header.width, header.height, 24, limits)) return Fail(FlashPixError::kHeaderInfo);

  std::optional<JpegTables> tables;
  bool tablesRead = false;
  // Room for one 64 x 64 tile per channel plus 40 bytes: 3 channels give 12328 bytes, and longer
  // tiles are cut to this length.
  std::vector<std::uint8_t> tileBytes(header.channels * 4096 + 40);
  FlashPixTilePixels pixels;
  // Tiles run left to right, then down. A 130-pixel width gives 3 tiles per row, so tile 4 is
  // painted at column 1, row 1, that is at (64, 64).
  const std::uint32_t tilesPerRow = (static_cast<std::uint32_t>(header.width) + 63) / 64;
  for (std::size_t i = 0; i < subimage->tiles.size(); ++i) {
    const FlashPixTile& tile = subimage->tiles[i];
    // Tile offsets count from after the data stream's own 28-byte header.
    if (!data->Seek(static_cast<std::int64_t>(kFlashPixStreamHeader + std::uint64_t{tile.offset}))) {
      return Fail(FlashPixError::kImageData);
    }
    auto got = data->Read(std::span(tileBytes).first(std::min<std::size_t>(tile.size, tileBytes.size())));
    if (!got) return Fail(FlashPixError::kImageData);
    const std::span<const std::uint8_t> bytes(tileBytes.data(), *got);
    if (tile.jpeg()) {
      if (tile.sharedTables() && !tablesRead) {
        // The tables sit once in the picture object's property stream.
        tablesRead = true;
        if (auto contents = object->OpenStream(u"\u0005Image Contents")) {
          if (auto property = contents->ReadAll(kMaxPropertyBytes)) tables = JpegTables::Find(*property);
        }
      }
      if (tile.sharedTables() && !tables) return Fail(FlashPixError::kJpeg);
      if (!DecodeJpegTile(bytes, tile, header.channels, tables ? &*tables : nullptr, pixels)) {
        return Fail(FlashPixError::kJpeg);
      }
    } else {
      DecodeRawTile(bytes, header.channels, pixels);
    }
    const auto column = static_cast<std::int32_t>(i % tilesPerRow);
    const auto row = static_cast<std::int32_t>(i / tilesPerRow);
    PaintTile(pixels, column * kFlashPixTileSide, row * kFlashPixTileSide, picture.bitmap);
  }
  picture.width = largest->header.width;
  picture.height = largest->header.height;
  // Reports the depth of the resolution read, while the bitmap itself is always 24 bits.
  picture.bits = static_cast<int>(header.channels) * 8;
  return picture;
}

ReadResult ReadFlashPixPicture(const std::string& fileName, bool bestResolution) {
  auto read = ReadFlashPix(fileName, bestResolution);
  if (!read) {
    // Only root storage and JPEG failures keep distinct meanings; every other stage becomes
    // kCorrupt.
    switch (read.error()) {
      case FlashPixError::kRootStorage: return Fail(ImagingError::kCannotOpen);
      case FlashPixError::kJpeg: return Fail(ImagingError::kCodecFailure);
      default: return Fail(ImagingError::kCorrupt);
    }
  }
  ReadPicture out;
  out.dib = DibFromBitmap(read->bitmap);
  // An empty packed picture means it could not be made, and that is reported as too large.
  if (out.dib.empty()) return Fail(ImagingError::kTooLarge);
  out.width = read->width;
  out.height = read->height;
  out.bits = read->bits;
  out.lastBits = 24;
  return out;
}

}  // namespace orvane
