/*
 * Decodes the first image of a GIF stream into an 8-bit indexed bitmap. ReadImageProperties walks
 * the signature, screen descriptor, optional global table and extensions to the first image
 * descriptor, and records size, depth and interlacing. LoadFromStream runs it first, rewinds to
 * the start and walks the same structure again, this time building the palette, joining the image
 * sub-blocks and LZW-decoding them. Output goes straight into the bitmap or into a buffer whose
 * rows are then placed. The size the data can yield bounds the pixel count before anything is
 * allocated.
 */
#include "imaging/decoders/image_gif.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/huge_pages.h"

#include "imaging/claimed_size.h"
#include "imaging/decoders/lzw_decoder.h"

namespace orvane {
namespace {

constexpr std::uint8_t kImageSeparator = ',';
constexpr std::uint8_t kTrailer = ';';
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kPlainTextLabel = 0x01;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kCommentLabel = 0xFE;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kHasColorTable = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;

// The low three flag bits give the table size: flags with low bits 2 give 2 << 2 = 8 entries of
// three bytes each.
std::size_t ColorTableEntries(std::uint8_t flags) { return std::size_t{2} << (flags & 7); }

// Letters are compared upper-cased, so lower-case signatures pass too.
bool IsGifSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' &&
         std::toupper(bytes[2]) == 'F';
}

// Each sub-block is a size byte and that many bytes; a zero size ends the run, and so does a
// failed or exhausted reader.
void SkipSubBlocks(ByteReader& stream) {
  while (stream.ok() && !stream.atEnd()) {
    const std::uint8_t size = stream.u8();
    if (size == 0) return;
    stream.skip(size);
  }
}

// Moves past extensions to the first image descriptor or the trailer and
// answers which one it found; 0 when the data ends first.
std::uint8_t SkipExtensions(ByteReader& stream) {
  while (stream.ok() && !stream.atEnd()) {
    const std::uint8_t byte = stream.u8();
    if (byte == kImageSeparator || byte == kTrailer) return byte;
    // Bytes other than the two markers and the introducer are passed over one at a time.
    if (byte != kExtensionIntroducer) continue;
    switch (stream.u8()) {
      case kPlainTextLabel:
        // A plain-text extension has a fixed block of the given size before its sub-blocks.
        stream.skip(stream.u8());
        SkipSubBlocks(stream);
        break;
      case kGraphicControlLabel:
        // The one data block plus its zero terminator.
        stream.skip(std::size_t{stream.u8()} + 1);
        break;
      case kCommentLabel:
      case kApplicationLabel:
        SkipSubBlocks(stream);
        break;
      // Unknown labels skip nothing more, and scanning resumes at the next byte.
      default:
        break;
    }
  }
  return 0;
}

struct ScreenDescriptor {
  std::uint16_t width = 0, height = 0;
  std::uint8_t flags = 0, background = 0;
};

ScreenDescriptor ReadScreen(ByteReader& stream) {
  ScreenDescriptor screen;
  screen.width = stream.u16le();
  screen.height = stream.u16le();
  screen.flags = stream.u8();
  screen.background = stream.u8();
  stream.u8();  // aspect ratio
  return screen;
}

// The image data sub-blocks joined into one run; a cut-off block gives what is there.
std::vector<std::uint8_t> ReadImageData(ByteReader& stream) {
  const std::size_t start = stream.position();
  std::size_t total = 0;
  while (stream.ok() && !stream.atEnd()) {
    const std::size_t size = stream.u8();
    if (size == 0) break;
    // A block cut short by the end of the data counts only its present bytes, so the copy below
    // never asks for more than is there.
    const std::size_t present = std::min(size, stream.remaining());
    total += present;
    stream.skip(present);
  }
  std::vector<std::uint8_t> data;
  data.reserve(total);
  // The second pass uses a copy rewound to the saved start, so the caller's reader stays after the
  // terminator.
  ByteReader blocks(stream);
  blocks.seek(start);
  while (data.size() < total) {
    const std::size_t size = std::min<std::size_t>(blocks.u8(), total - data.size());
    const auto bytes = blocks.bytes(size);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  return data;
}

// Interlaced pictures store rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3, 5...
std::int32_t InterlacedRow(std::int32_t index, std::int32_t height) {
  static constexpr std::int32_t kStart[] = {0, 4, 2, 1};
  static constexpr std::int32_t kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    // Rows in a pass are ceil((height - start) / step): height 10 gives 2, 1, 2 and 5 rows, so
    // index 3 falls in the third pass as row 2.
    const std::int32_t rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (index < rows) return kStart[pass] + index * kStep[pass];
    index -= rows;
  }
  // Reached only when the index is not below the height.
  return -1;
}

}  // namespace

bool GifDecoder::CanLoadStream(ByteReader& stream) {
  if (stream.remaining() <= 22) return false;
  return IsGifSignature(stream.rest().first(3));
}

const ImageGraphicClass& GifDecoder::Class() {
  static const ImageGraphicClass graphicClass{
      "GifDecoder", &GifDecoder::CanLoadStream, []() -> std::unique_ptr<DecodedPicture> { return std::make_unique<GifDecoder>(); }};
  return graphicClass;
}

bool GifDecoder::ReadImageProperties(ByteReader& stream, int imageIndex) {
  DecodedPicture::ReadImageProperties(stream, imageIndex);
  const auto header = stream.bytes(6);
  if (!IsGifSignature(header)) return false;
  ImageProperties p;
  // Header bytes 3 and 4 give the version: "87a" yields 87.
  if (std::isdigit(header[3]) && std::isdigit(header[4])) p.version = (header[3] - '0') * 10u + (header[4] - '0');
  p.colorScheme = ColorScheme::kIndexed;
  p.samplesPerPixel = 1;
  p.bitsPerSample = 8;
  p.compression = kCompressionLzw;

  const ScreenDescriptor screen = ReadScreen(stream);
  p.width = screen.width;
  p.height = screen.height;
  if (screen.flags & kHasColorTable) {
    // The low three flag bits plus one give the table's depth: 7 gives 8 bits.
    p.bitsPerSample = static_cast<std::uint8_t>((screen.flags & 7) + 1);
    stream.skip(3 * ColorTableEntries(screen.flags));
  }
  const std::uint8_t found = SkipExtensions(stream);
  if (found == 0) return false;
  if (found == kImageSeparator) {
    stream.skip(4);  // left, top
    const std::uint16_t width = stream.u16le();
    const std::uint16_t height = stream.u16le();
    const std::uint8_t flags = stream.u8();
    if (!stream.ok()) return false;
    // A zero image size keeps the screen's size.
    if (width != 0) p.width = width;
    if (height != 0) p.height = height;
    p.interlaced = flags & kInterlaced;
    p.localColorTable = flags & kHasColorTable;
    if (p.localColorTable) p.bitsPerSample = static_cast<std::uint8_t>((flags & 7) + 1);
  }
  p.bitsPerPixel = static_cast<std::uint8_t>(p.samplesPerPixel * p.bitsPerSample);
  properties_ = p;
  return true;
}

Status<ImageGraphicError> GifDecoder::LoadFromStream(ByteReader& stream) {
  clear();
  startPosition_ = stream.position();
  // The headers give size and interlacing; the stream is then rewound and walked again.
  if (!ReadImageProperties(stream, 0)) return Fail(ImageGraphicError::kInvalidFormat);

  stream.seek(startPosition_);
  stream.skip(6);
  const ScreenDescriptor screen = ReadScreen(stream);
  std::vector<RgbQuad> palette;
  auto readColorTable = [&](std::uint8_t flags) {
    const std::size_t entries = ColorTableEntries(flags);
    const auto table = stream.bytes(3 * entries);
    if (!table.empty()) {
      // When the bytes come back empty, the palette from before stays.
      palette = colorManager_.CreatePalette(ColorSources::Interleaved(table.data()), false, entries, {});
    }
  };
  if (screen.flags & kHasColorTable) readColorTable(screen.flags);
  if (SkipExtensions(stream) != kImageSeparator) return {};  // trailer first: an empty picture

  const std::int64_t width = properties_.width, height = properties_.height;
  // Checked on the claimed size, before any allocation.
  if (!limits_.admits(width, height)) return Fail(ImageGraphicError::kTooLarge);
  // Left, top, width and height; the size was already taken from the properties.
  stream.skip(8);
  const std::uint8_t flags = stream.u8();
  if (flags & kHasColorTable) readColorTable(flags);
  const std::uint8_t codeSize = stream.u8();
  if (!stream.ok()) return Fail(ImageGraphicError::kInvalidFormat);
  const std::vector<std::uint8_t> data = ReadImageData(stream);
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Larger code sizes decode nothing at all.
  const std::uint64_t largest = codeSize < 12 ? LzwLargestOutput(data.size(), codeSize + 1u) : 0;
  // The largest output LzwLargestOutput allows for this much data at the starting code width
  // refuses pictures the data cannot fill, before allocating.
  if (pixels > largest) return Fail(ImageGraphicError::kInvalidFormat);
  if (!allocate(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 8, limits_)) {
    return Fail(ImageGraphicError::kTooLarge);
  }
  // No more entries are copied than either palette holds.
  std::copy_n(palette.begin(), std::min(palette.size(), this->palette().size()), this->palette().begin());

  // Non-interlaced rows with no padding are contiguous in the bitmap, so the decoder writes into
  // it directly and the buffer stays empty.
  const bool direct = !properties_.interlaced && stride() == static_cast<std::size_t>(width);
  std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>> buffer(direct ? 0 : pixels);
  std::span<std::uint8_t> dest(direct ? row(0) : buffer.data(), pixels);
  std::span<const std::uint8_t> source(data);
  LzwDecompressor(codeSize).Decode(source, dest);
  // Decode advanced dest past what it wrote, so only the pixels the data did not reach get the
  // background index.
  std::fill(dest.begin(), dest.end(), screen.background);

  if (direct) return {};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(height); ++i) {
    // Buffer row i is the i-th row stored; InterlacedRow gives the bitmap row it belongs to.
    const std::int32_t y = properties_.interlaced ? InterlacedRow(i, static_cast<std::int32_t>(height)) : i;
    std::memcpy(row(y), buffer.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(width),
                static_cast<std::size_t>(width));
  }
  return {};
}

}  // namespace orvane
