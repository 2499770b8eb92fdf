/*
 * Reads and writes BMP files by handling only the 14-byte file header itself. Everything after
 * that header is passed to the DIB header parser and pixel decoder on reading, or copied from the
 * packed picture's block on writing. The file functions wrap the stream ones with codec file
 * reading and writing.
 */
#include "imaging/codec/bmp_codec.h"

#include <cstring>

#include "common/byte_reader.h"
#include "imaging/codec/codec_file.h"
#include "imaging/codec/dib_decoder.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

Result<PackedDib, ImagingError> rdbmpstreamdib(std::span<const std::uint8_t> bytes, int reduction,
                                               const ImageLimits& limits) {
  ByteReader in(bytes);
  // The two-byte "BM" signature; anything else counts as another format.
  if (in.u8() != 'B' || in.u8() != 'M') return Fail(ImagingError::kUnknownFormat);
  // Skips the stored file size and the two reserved words to reach the pixel data offset.
  in.skip(8);
  const std::uint32_t pixelOffset = in.u32le();
  // The first failed read sets the reader's state, so one test here covers all of the reads above.
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  auto layout = ParseDibHeader(bytes, kFileHeaderSize, limits, pixelOffset);
  if (!layout) return Fail(layout.error());
  // Trust the file's pixel offset when it points past the colour table; some
  // writers leave a gap there.
  if (pixelOffset >= layout->pixelOffset && pixelOffset < bytes.size()) layout->pixelOffset = pixelOffset;
  return DecodeDibPixels(bytes, *layout, reduction, limits);
}

Result<std::vector<std::uint8_t>, ImagingError> wrbmpstreamdib(const PackedDib& dib, int bits) {
  PackedDib holder;
  // `holder` keeps a converted copy alive when the depth differs; `source` then points into it.
  const PackedDib* source = DibForDepth(dib, bits, holder);
  if (!source) return Fail(ImagingError::kUnsupported);
  const auto block = source->block();
  std::vector<std::uint8_t> out(kFileHeaderSize + block.size());
  out[0] = 'B';
  out[1] = 'M';
  // Bytes 6 to 9, the reserved words, stay zero from the vector's initialisation.
  PutU32(&out[2], static_cast<std::uint32_t>(out.size()));
  // The pixel offset counts the file header, the info header and the colour table, which lead the
  // block.
  PutU32(&out[10], static_cast<std::uint32_t>(kFileHeaderSize + kDibHeaderSize +
                                               source->colourCount() * sizeof(RgbQuad)));
  std::memcpy(out.data() + kFileHeaderSize, block.data(), block.size());
  return out;
}

Result<PackedDib, ImagingError> readbmpfile(const std::string& path, int reduction, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  // A read failure passes its error through unchanged.
  if (!bytes) return Fail(bytes.error());
  return rdbmpstreamdib(*bytes, reduction, limits);
}

Status<ImagingError> wrbmpfiledib(const std::string& path, int bits, const PackedDib& dib) {
  // An encoding failure passes straight through; otherwise the encoded bytes are written to
  // `path`.
  return WriteEncoded(path, wrbmpstreamdib(dib, bits));
}

}  // namespace orvane
