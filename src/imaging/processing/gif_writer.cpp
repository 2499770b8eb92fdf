/*
 * Encodes an indexed picture as GIF bytes with giflib, collected in memory, and can write them to
 * a file. EncodeAtDepth checks size and depth. It hands indexed pictures no deeper than the
 * requested depth straight to Encode and sends others through ReduceDib first. Encode builds the
 * colour map from the colour table, writes the screen and image descriptors and each row of
 * indices, then closes the encoder to finish the stream.
 */
#include "imaging/processing/gif_writer.h"

#include <gif_lib.h>

#include <memory>

#include "common/replace_file.h"
#include "imaging/processing/bitmap_conversion.h"
#include "imaging/pixel_rows.h"
#include "imaging/processing/reduce_dib.h"

namespace orvane {
namespace {

// A GIF stores each side in 16 bits.
constexpr std::int32_t kLargestGifSide = 65535;

// This is giflib's output callback: UserData is the vector given to EGifOpen, and returning count
// reports every byte as taken.
int AppendToVector(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// GIF closes and frees its state in one call, which must happen on every path.
struct GifCloser {
  void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

ProcessingResult<std::vector<std::uint8_t>> Encode(const PackedDib& indexed) {
  const int bits = indexed.bitsPerPixel();
  const std::int32_t width = indexed.width(), height = indexed.height();
  const auto table = indexed.colourTable();
  std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(static_cast<int>(table.size()), nullptr));
  if (!map) return Fail(ProcessingError::kOutOfMemory);
  for (std::size_t i = 0; i < table.size(); ++i)
    map->Colors[i] = GifColorType{table[i].red, table[i].green, table[i].blue};

  std::vector<std::uint8_t> bytes;
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendToVector, &error));
  if (!gif) return Fail(ProcessingError::kOutOfMemory);
  // Colour resolution is the picture's depth, the background index is 0 and the map is global; the
  // image is one frame at 0,0, not interlaced, without a local map.
  if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, map.get()) == GIF_ERROR ||
      EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
    return Fail(ProcessingError::kEncodeFailed);
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = indexed.row(y);
    for (std::int32_t x = 0; x < width; ++x)
      line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(PixelIndex(row, x, bits));
    if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR) return Fail(ProcessingError::kEncodeFailed);
  }
  // The pointer is released first so the deleter does not close a second time; this close writes
  // the remaining data and the trailer into `bytes`.
  if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) return Fail(ProcessingError::kEncodeFailed);
  return bytes;
}

ProcessingResult<std::vector<std::uint8_t>> EncodeAtDepth(const PackedDib& dib, int bits) {
  if (dib.empty()) return Fail(ProcessingError::kNoPicture);
  if (bits != 1 && bits != 4 && bits != 8) return Fail(ProcessingError::kUnsupportedDepth);
  if (dib.width() > kLargestGifSide || dib.height() > kLargestGifSide) return Fail(ProcessingError::kBadSize);
  const int depth = dib.bitsPerPixel();
  // A 4-bit picture asked for at 8 bits is encoded as it is; an 8-bit one asked for at 4, or any
  // 24-bit one, is reduced.
  if ((depth == 1 || depth == 4 || depth == 8) && depth <= bits) return Encode(dib);
  auto reduced = ReduceDib(dib, bits);
  if (!reduced) return Fail(reduced.error());
  return Encode(*reduced);
}

}  // namespace

ProcessingResult<std::vector<std::uint8_t>> wrgifstreamdib(const PackedDib& dib) { return EncodeAtDepth(dib, 8); }

Status<ProcessingError> wrgiffiledib(const std::filesystem::path& path, int bits, const PackedDib& dib) {
  auto bytes = EncodeAtDepth(dib, bits);
  if (!bytes) return Fail(bytes.error());
  if (!WriteFileReplacing(path, *bytes)) return Fail(ProcessingError::kWriteFailed);
  return {};
}

Status<ProcessingError> writegiffile(const std::filesystem::path& path, int bits, const Bitmap& bitmap) {
  auto dib = IDDBtoDIB(bitmap);
  if (!dib) return Fail(dib.error());
  return wrgiffiledib(path, bits, *dib);
}

}  // namespace orvane
