// FlashPix pictures from any bytes: the compound file, the headers, the tile
// table and the tiles. The last byte picks the best or the reduced resolution.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/flashpix/flashpix_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto file = orvane::storage::CompoundFile::OpenOn(
      std::make_unique<orvane::storage::MemoryFile>(std::vector<std::uint8_t>(data, data + size)),
      orvane::storage::OpenMode::kRead);
  if (!file) return 0;
  orvane::ImageLimits limits;
  limits.maxWidth = limits.maxHeight = 4096;
  limits.maxPixels = 1 << 22;
  limits.maxAllocation = 64 << 20;
  auto read = orvane::ReadFlashPixFrom(file->Root(), (data[size - 1] & 1) != 0, limits);
  if (!read) return 0;
  const orvane::Bitmap& bitmap = read->bitmap;
  if (bitmap.empty() || bitmap.bitsPerPixel() != 24 || !limits.admits(bitmap.width(), bitmap.height())) std::abort();
  if (read->bits < 8 || read->bits > 32 || read->bits % 8 != 0) std::abort();
  return 0;
}
