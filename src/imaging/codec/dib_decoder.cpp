/*
 * Turns a bitmap information header and the pixels after it into a 24-bit blue, green, red
 * picture. ParseDibHeader must run first. It reads the header, checks the size against the limits,
 * and accepts only supported depth and compression pairs. It then fills in the masks and the
 * colour table and records where the pixels start. DecodeDibPixels uses that layout to check that
 * the data can plausibly fill the picture and to expand run-length data once into a full-size
 * index grid. It converts each sampled row through the palette, the plain-row expander or
 * per-channel masks, shrinking by nearest pixel.
 */
#include "imaging/codec/dib_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/byte_reader.h"
#include "common/checked_math.h"
#include "imaging/claimed_size.h"
#include "imaging/picture_size_reduction.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

// One colour channel of a masked 16- or 32-bit pixel, scaled to 8 bits.
struct Channel {
  // Bits of the channel within the pixel; zero means the channel always reads as 0.
  std::uint32_t mask = 0;
  int shift = 0;
  // Largest value the channel holds once shifted down, e.g. 31 for mask 0x7C00 (shift 10, five
  // bits) or 63 for a six-bit green 0x07E0.
  std::uint32_t maximum = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      // Width is capped at 16 so v * 255 stays within 32 bits; a wider or gapped mask can yield
      // values above maximum, which the min below clamps.
      const int width = std::min(16, std::popcount(m >> shift));
      maximum = (std::uint32_t{1} << width) - 1;
    }
  }
  std::uint8_t operator()(std::uint32_t pixel) const {
    if (!maximum) return 0;
    const std::uint32_t v = std::min((pixel & mask) >> shift, maximum);
    // Rounded scaling to 0..255: with maximum 31, value 31 gives (7905 + 15) / 31 = 255 and value
    // 16 gives 4095 / 31 = 132.
    return static_cast<std::uint8_t>((v * 255 + maximum / 2) / maximum);
  }
};

// RLE4/RLE8 data expanded to one index per pixel, top-down, and which pixels
// the data painted: escapes may skip pixels, which stay black as the rest of
// a new picture does.
struct RlePixels {
  std::vector<std::uint8_t> indices;
  std::vector<std::uint8_t> painted;
};

RlePixels ExpandRle(std::span<const std::uint8_t> data, const DibLayout& layout) {
  const auto w = static_cast<std::size_t>(layout.width);
  const auto h = static_cast<std::size_t>(layout.height);
  // Both grids are full-size, w * h bytes each, which is why the caller budgets twice the cell
  // count.
  RlePixels pixels{std::vector<std::uint8_t>(w * h, 0), std::vector<std::uint8_t>(w * h, 0)};
  const bool four = layout.compression == kBiRle4;
  std::size_t x = 0, line = 0;  // line counts stored rows
  auto put = [&](unsigned value) {
    if (x < w && line < h) {
      const std::size_t y = layout.topDown ? line : h - 1 - line;
      pixels.indices[y * w + x] = static_cast<std::uint8_t>(value);
      pixels.painted[y * w + x] = 1;
    }
    ++x;
  };
  ByteReader in(data);
  // Stops when fewer than two bytes remain or every stored line has been passed, including by a
  // downward move.
  while (in.remaining() >= 2 && line < h) {
    const unsigned count = in.u8();
    const unsigned value = in.u8();
    if (count > 0) {
      // RLE4 runs alternate the high and low nibble of the value byte, starting with the high one.
      for (unsigned i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++line;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and down
      x += in.u8();
      line += in.u8();
    } else {  // literal run, padded to 16 bits
      // Four-bit literals pack two pixels per byte, so 5 pixels take 3 bytes; the run is cut to
      // what remains of the data.
      const unsigned bytes = four ? (value + 1) / 2 : value;
      auto run = in.bytes(std::min<std::size_t>(bytes, in.remaining()));
      for (unsigned i = 0; i < value; ++i) {
        const std::size_t at = four ? i / 2 : i;
        if (at >= run.size()) break;
        put(four ? ((i & 1) ? run[at] & 15 : run[at] >> 4) : run[at]);
      }
      // Literal runs are padded to an even byte count; 3 bytes are followed by one pad byte.
      if (bytes & 1) in.skip(std::min<std::size_t>(1, in.remaining()));
    }
  }
  return pixels;
}

}  // namespace

std::size_t DibStoredStride(const DibLayout& layout) {
  // Stored rows are padded to whole 4-byte units, e.g. width 3 at 24 bits is 9 bytes stored as 12.
  return *PaddedRowBytes(static_cast<std::size_t>(layout.width), static_cast<std::size_t>(layout.bits));
}

Result<DibLayout, ImagingError> ParseDibHeader(std::span<const std::uint8_t> bytes, std::size_t offset,
                                               const ImageLimits& limits, std::size_t pixelsAt) {
  ByteReader in(bytes);
  if (!in.seek(offset)) return Fail(ImagingError::kTooShort);
  DibLayout layout;
  layout.headerSize = in.u32le();
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  std::int64_t height = 0;
  std::uint32_t coloursUsed = 0;
  // A 12-byte core header holds 16-bit width and height, planes and bits, with no compression
  // field, so it stays kBiRgb.
  const bool coreHeader = layout.headerSize == 12;
  if (coreHeader) {
    layout.width = in.u16le();
    height = in.u16le();
    in.u16le();
    layout.bits = in.u16le();
  } else if (layout.headerSize >= 16 && layout.headerSize <= 124) {
    // Shorter headers (of the second OS/2 version) leave the later fields out; they read as zero.
    std::array<std::uint8_t, 52> fields{};
    // The fields after the size word are copied into a zeroed 52-byte buffer, so a 16-byte header
    // reads compression, colour count and masks as zero.
    const auto present = in.bytes(std::min<std::size_t>(layout.headerSize - 4, fields.size()));
    std::copy(present.begin(), present.end(), fields.begin());
    ByteReader field(fields.data(), fields.size());
    layout.width = field.i32le();
    height = field.i32le();
    field.u16le();
    layout.bits = field.u16le();
    layout.compression = field.u32le();
    field.skip(12);  // image size, resolution
    coloursUsed = field.u32le();
    field.u32le();
    // Headers of 52 bytes or more carry the three masks inline; shorter ones keep them after the
    // header, read below.
    if (layout.headerSize >= 52) {
      layout.masks = {field.u32le(), field.u32le(), field.u32le()};
    }
  } else {
    return Fail(ImagingError::kUnsupported);
  }
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  layout.topDown = height < 0;
  // Height is widened to 64 bits so negating INT32_MIN cannot overflow; that one value,
  // 2147483648, is refused next.
  height = height < 0 ? -height : height;
  if (height > INT32_MAX) return Fail(ImagingError::kCorrupt);
  layout.height = static_cast<std::int32_t>(height);
  if (layout.width <= 0 || layout.height <= 0) return Fail(ImagingError::kCorrupt);
  if (!limits.admits(layout.width, layout.height)) return Fail(ImagingError::kTooLarge);

  const int bits = layout.bits;
  const bool masked = layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields;
  const bool known = (layout.compression == kBiRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 16 ||
                                                       bits == 24 || bits == 32)) ||
                     (layout.compression == kBiRle8 && bits == 8) || (layout.compression == kBiRle4 && bits == 4) ||
                     (masked && (bits == 16 || bits == 32));
  if (!known) return Fail(ImagingError::kUnsupported);

  // Masks and colour table start right after the declared header, skipping any unread part, e.g.
  // 68 bytes of a 124-byte header.
  in.seek(offset + layout.headerSize);
  if (masked && layout.headerSize < 52) {
    layout.masks = {in.u32le(), in.u32le(), in.u32le()};
    if (layout.compression == kBiAlphaBitfields) in.u32le();
  }
  if (!masked) {
    // Uncompressed 16-bit pixels are 5-5-5 and 32-bit ones 8-8-8; the same 8-8-8 masks are set for
    // other depths, where they are unused.
    layout.masks = bits == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                              : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
  }
  if (bits <= 8) {
    const std::size_t maximum = std::size_t{1} << bits;
    // The table is cut to the depth's entry count, to the bytes left, and to the file's pixel
    // offset: an 8-bit file whose pixels start 64 bytes after the header gets 16 four-byte
    // entries.
    std::size_t count = coloursUsed == 0 ? maximum : std::min<std::size_t>(coloursUsed, maximum);
    const std::size_t entry = coreHeader ? 3 : 4;
    count = std::min(count, in.remaining() / entry);
    // A short table ends where the file says the pixels start.
    if (pixelsAt > in.position()) count = std::min(count, (pixelsAt - in.position()) / entry);
    // The palette always has 1 << bits entries, so any index finds one; entries not stored keep
    // their default value.
    layout.palette.resize(maximum);
    for (std::size_t i = 0; i < count; ++i) {
      layout.palette[i] = RgbQuad{in.u8(), in.u8(), in.u8(), 0};
      if (!coreHeader) in.u8();
    }
    // A header that promises more colours than the depth holds still has them stored.
    if (coloursUsed > maximum && !coreHeader) {
      // E.g. 4 bits with 20 colours claimed: 16 entries are read and 4 four-byte entries skipped
      // so the pixels are found after them.
      in.skip(std::min<std::size_t>(in.remaining(), (coloursUsed - maximum) * std::size_t{4}));
    }
  }
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  layout.pixelOffset = in.position();
  return layout;
}

Result<PackedDib, ImagingError> DecodeDibPixels(std::span<const std::uint8_t> bytes, const DibLayout& layout,
                                                int reduction, const ImageLimits& limits) {
  const PictureSize size = ReducedSize(layout.width, layout.height, reduction);
  const std::size_t stride = DibStoredStride(layout);
  // The output is checked against the allocation limit before any other work.
  const auto outBytes = CheckedMul(static_cast<std::size_t>(size.width) * 3, static_cast<std::size_t>(size.height));
  if (!outBytes || static_cast<std::int64_t>(*outBytes) > limits.maxAllocation) return Fail(ImagingError::kTooLarge);
  if (layout.pixelOffset >= bytes.size()) return Fail(ImagingError::kTooShort);
  const std::span<const std::uint8_t> data = bytes.subspan(layout.pixelOffset);
  const bool isRle = layout.compression == kBiRle4 || layout.compression == kBiRle8;
  const auto claimed = static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height);
  // A code pair paints at most 255 pixels; what escapes skip is left unpainted, hence the share.
  const bool backed = isRle ? HoldsEnoughOf(claimed, RunLengthLargestOutput(data.size(), 2, 255))
                            : HoldsEnoughOf(static_cast<std::uint64_t>(layout.height), data.size() / stride);
  if (!backed) return Fail(ImagingError::kCorrupt);
  PackedDib dib = NewDib({}, size.width, size.height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);

  RlePixels rle;
  if (isRle) {
    const auto cells = CheckedMul(static_cast<std::size_t>(layout.width), static_cast<std::size_t>(layout.height));
    // ExpandRle allocates two width * height grids, hence half the limit for each.
    if (!cells || static_cast<std::int64_t>(*cells) > limits.maxAllocation / 2) return Fail(ImagingError::kTooLarge);
    rle = ExpandRle(data, layout);
  }
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  std::vector<std::uint8_t> full(static_cast<std::size_t>(layout.width) * 3);
  // At full width the row decodes straight into the picture; otherwise it goes into `full` and is
  // sampled below.
  const bool whole = size.width == layout.width;

  for (std::int32_t y = 0; y < size.height; ++y) {
    const std::int32_t sy = NearestSource(y, size.height, layout.height);
    std::uint8_t* target = whole ? dib.row(y) : full.data();
    if (isRle) {
      const std::size_t start = static_cast<std::size_t>(sy) * static_cast<std::size_t>(layout.width);
      // ExpandRle stores one index per byte even for RLE4, so rows are expanded as 8-bit indices.
      ExpandRowToBgr(rle.indices.data() + start, 8, layout.palette, layout.width, target);
      for (std::int32_t x = 0; x < layout.width; ++x) {
        // Skipped pixels are set black here because palette entry 0 need not be black.
        if (!rle.painted[start + static_cast<std::size_t>(x)]) std::memset(target + 3 * x, 0, 3);
      }
    } else {
      // Bottom-up files store the picture's last row first.
      const std::size_t line = layout.topDown ? sy : layout.height - 1 - sy;
      const std::size_t start = line * stride;
      if (start + stride > data.size()) continue;  // short file: the row stays black
      const std::uint8_t* row = data.data() + start;
      const bool plain16 = layout.masks == std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F};
      const bool plain32 = layout.masks == std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
      // Default masks take the shared row expander; other masks, such as 5-6-5, are decoded pixel
      // by pixel through the channels.
      if (layout.bits <= 8 || layout.bits == 24 || (layout.bits == 16 && plain16) ||
          (layout.bits == 32 && plain32)) {
        ExpandRowToBgr(row, layout.bits, layout.palette, layout.width, target);
      } else {
        const int step = layout.bits / 8;
        for (std::int32_t x = 0; x < layout.width; ++x, row += step) {
          // Pixels are little-endian: two bytes at 16 bits, four at 32.
          std::uint32_t pixel = row[0] | (row[1] << 8);
          if (step == 4) pixel |= static_cast<std::uint32_t>(row[2]) << 16 | static_cast<std::uint32_t>(row[3]) << 24;
          target[3 * x] = blue(pixel);
          target[3 * x + 1] = green(pixel);
          target[3 * x + 2] = red(pixel);
        }
      }
    }
    if (!whole) {
      std::uint8_t* out = dib.row(y);
      for (std::int32_t x = 0; x < size.width; ++x) {
        // Each output column takes the nearest source column of the decoded full row.
        std::memcpy(out + 3 * x, full.data() + 3 * NearestSource(x, size.width, layout.width), 3);
      }
    }
  }
  return dib;
}

}  // namespace orvane
