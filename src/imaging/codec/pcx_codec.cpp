/*
 * Reads PCX pictures into 24-bit pictures and writes pictures back as run-length encoded PCX.
 * Reading parses and checks the 128-byte header, then checks that the stored bytes could cover
 * every line. It then picks a palette from the header, the trailing 256-colour table, a grey ramp
 * or fixed black and white. An RleReader then delivers one scanline of all planes per row, and
 * each pixel is unpacked to blue, green and red. Writing fills a fresh header, splits each row
 * into plane lines, run-length codes each line with EncodeLine and AppendRun, and appends the
 * 256-colour table for 8 bits.
 */
#include "imaging/codec/pcx_codec.h"

#include <algorithm>
#include <array>

#include "common/byte_reader.h"
#include "common/checked_math.h"
#include "imaging/claimed_size.h"
#include "imaging/codec/codec_file.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

// The header takes the first 128 bytes; pixel data starts right after it.
constexpr std::size_t kHeaderSize = 128;
// Offset of the 16-entry RGB palette inside the header, 48 bytes of triples.
constexpr std::size_t kHeaderPalette = 16;
constexpr std::uint8_t kPaletteMarker = 0x0C;

// Run-length decoding across the whole image; a run may continue into the
// next line, as some writers let it.
class RleReader {
 public:
  // With rle false every byte is copied through as one pixel byte, so bytes with both top bits set
  // are plain data.
  RleReader(std::span<const std::uint8_t> data, bool rle) : in_(data), rle_(rle) {}
  // Fills `line`; false once the data ran out (the rest of the line is zero).
  bool fill(std::vector<std::uint8_t>& line) {
    std::size_t i = 0;
    while (i < line.size()) {
      // A run left over from the previous line is drained first, so a run may cross lines: count_
      // 10 with 4 bytes left fills 4 and keeps 6 for the next call.
      if (count_ > 0) {
        const std::size_t n = std::min<std::size_t>(count_, line.size() - i);
        std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(i), n, value_);
        count_ -= n;
        i += n;
        continue;
      }
      if (in_.atEnd()) {
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(), 0);
        return false;
      }
      const std::uint8_t byte = in_.u8();
      // Both top bits set marks a run: the low six bits give 0 to 63 repeats of the next byte, so
      // 0xC5 0x20 yields five 0x20 bytes and a count of zero yields nothing.
      if (rle_ && (byte & 0xC0) == 0xC0) {
        count_ = byte & 0x3F;
        // A run byte that is the last byte of the data repeats zero.
        value_ = in_.atEnd() ? 0 : in_.u8();
      } else {
        line[i++] = byte;
      }
    }
    return true;
  }

 private:
  ByteReader in_;
  bool rle_;
  std::size_t count_ = 0;
  std::uint8_t value_ = 0;
};

// Splits count into pieces of at most 63. A lone byte is written bare unless its top two bits are
// set, since the reader would take it for a run byte; for example 130 sevens become 0xFF 7, 0xFF
// 7, 0xC4 7.
void AppendRun(std::vector<std::uint8_t>& out, std::uint8_t value, std::size_t count) {
  while (count > 0) {
    const auto n = static_cast<std::uint8_t>(std::min<std::size_t>(count, 63));
    if (n == 1 && (value & 0xC0) != 0xC0) {
      out.push_back(value);
    } else {
      out.push_back(static_cast<std::uint8_t>(0xC0 | n));
      out.push_back(value);
    }
    count -= n;
  }
}

// Runs are cut at the end of each plane line, so the writer never produces the line-crossing runs
// the reader tolerates.
void EncodeLine(std::span<const std::uint8_t> line, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t run = 1;
    while (i + run < line.size() && line[i + run] == line[i]) ++run;
    AppendRun(out, line[i], run);
    i += run;
  }
}

}  // namespace

Result<PcxHeader, ImagingError> ParsePcxHeader(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  // Fields are read in file order without checks; a short buffer is only caught by in.ok() below.
  const std::uint8_t maker = in.u8();
  const std::uint8_t version = in.u8();
  const std::uint8_t encoding = in.u8();
  PcxHeader header;
  header.bitsPerPlane = in.u8();
  const int xmin = in.u16le(), ymin = in.u16le(), xmax = in.u16le(), ymax = in.u16le();
  // Jumps to the planes byte at offset 65, past fields this parser does not use.
  in.seek(65);
  header.planes = in.u8();
  header.bytesPerLine = in.u16le();
  // Fails if any read ran past the data, or if the buffer is shorter than a full header even
  // though the read fields fit.
  if (!in.ok() || bytes.size() < kHeaderSize) return Fail(ImagingError::kTooShort);
  // Version 1 and versions above 5 are refused; encoding 0 is raw and 1 is run-length.
  if (maker != 0x0A || version > 5 || version == 1 || encoding > 1) return Fail(ImagingError::kUnknownFormat);
  header.rle = encoding == 1;
  // Bounds are inclusive: xmin 0 and xmax 639 give width 640; xmax below xmin gives zero or less,
  // refused below.
  header.width = xmax - xmin + 1;
  header.height = ymax - ymin + 1;
  const int bpp = header.bitsPerPlane, planes = header.planes;
  // These depth and plane pairs are exactly the layouts the pixel loop in rdpcxstreamdib unpacks.
  const bool known = (bpp == 1 && (planes == 1 || planes == 2 || planes == 3 || planes == 4)) ||
                     (bpp == 2 && planes == 1) || (bpp == 4 && planes == 1) ||
                     (bpp == 8 && (planes == 1 || planes == 3 || planes == 4));
  if (!known) return Fail(ImagingError::kUnsupported);
  if (header.width <= 0 || header.height <= 0) return Fail(ImagingError::kCorrupt);
  // Each plane line must hold width × bpp bits; width 641 at 1 bit needs 81 bytes.
  if (header.bytesPerLine * 8 < static_cast<std::size_t>(header.width) * bpp) return Fail(ImagingError::kCorrupt);
  return header;
}

Result<PackedDib, ImagingError> rdpcxstreamdib(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  auto parsed = ParsePcxHeader(bytes);
  if (!parsed) return Fail(parsed.error());
  const PcxHeader& header = *parsed;
  if (!limits.admits(header.width, header.height)) return Fail(ImagingError::kTooLarge);
  // One decoded scanline holds all planes back to back, each bytesPerLine long.
  const auto lineBytes = CheckedMul(header.bytesPerLine, static_cast<std::size_t>(header.planes));
  if (!lineBytes || static_cast<std::int64_t>(*lineBytes) > limits.maxAllocation) return Fail(ImagingError::kTooLarge);
  // ParsePcxHeader already refused buffers shorter than the header, so this cannot wrap.
  const std::size_t stored = bytes.size() - kHeaderSize;
  // A run byte pair yields at most 63 bytes.
  const std::uint64_t held = header.rle ? RunLengthLargestOutput(stored, 2, 63) : stored;
  // Compares the bytes all lines need, lineBytes × height, against the most the stored data can
  // yield, so a file far too short is refused before the picture is allocated.
  if (!HoldsEnoughOf(static_cast<std::uint64_t>(*lineBytes) * static_cast<std::uint64_t>(header.height), held)) {
    return Fail(ImagingError::kCorrupt);
  }
  PackedDib dib = NewDib({}, header.width, header.height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);

  // Entries past 16 stay black unless the trailing 256-colour table is loaded.
  std::array<RgbQuad, 256> palette{};
  ByteReader head(bytes);
  head.seek(kHeaderPalette);
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t r = head.u8(), g = head.u8(), b = head.u8();
    // Stored red, green, blue become RgbQuad in blue, green, red order.
    palette[i] = RgbQuad{b, g, r, 0};
  }
  std::span<const std::uint8_t> data = bytes.subspan(kHeaderSize);
  const int bits = header.bits();
  // One-bit pictures ignore the header palette: index 0 is black and 1 is white.
  if (bits == 1) {
    palette[0] = RgbQuad{0, 0, 0, 0};
    palette[1] = RgbQuad{255, 255, 255, 0};
  } else if (header.bitsPerPlane == 8 && header.planes == 1) {
    // The 256-colour table is the last 768 bytes, preceded by the marker byte; when found, the
    // pixel data is cut before the marker so the table is not decoded as pixels.
    if (bytes.size() >= kHeaderSize + 769 && bytes[bytes.size() - 769] == kPaletteMarker) {
      ByteReader tail(bytes);
      tail.seek(bytes.size() - 768);
      for (auto& entry : palette) {
        const std::uint8_t r = tail.u8(), g = tail.u8(), b = tail.u8();
        entry = RgbQuad{b, g, r, 0};
      }
      data = bytes.subspan(kHeaderSize, bytes.size() - 769 - kHeaderSize);
    } else {
      // Without a table each index i shows as grey (i, i, i).
      for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        palette[i] = RgbQuad{v, v, v, 0};
      }
    }
  }

  RleReader reader(data, header.rle);
  std::vector<std::uint8_t> line(*lineBytes);
  const std::size_t bpl = header.bytesPerLine;
  for (std::int32_t y = 0; y < header.height; ++y) {
    // Only a first line with no data at all is an error; after the data ends, fill zero-fills, so
    // later lines show index 0, or black for 24 bits.
    if (!reader.fill(line) && y == 0) return Fail(ImagingError::kCorrupt);
    std::uint8_t* out = dib.row(y);
    for (std::int32_t x = 0; x < header.width; ++x, out += 3) {
      // Planes 0, 1 and 2 are red, green and blue; a fourth plane is skipped.
      if (header.bitsPerPlane == 8 && header.planes >= 3) {
        out[2] = line[static_cast<std::size_t>(x)];
        out[1] = line[bpl + static_cast<std::size_t>(x)];
        out[0] = line[2 * bpl + static_cast<std::size_t>(x)];
        continue;
      }
      unsigned index = 0;
      if (header.bitsPerPlane == 2) {
        // Four pixels per byte, first pixel in the top bits: x 5 reads byte 1 shifted right by 4.
        index = (line[static_cast<std::size_t>(x) / 4] >> (6 - 2 * (x % 4))) & 3u;
      } else if (header.planes == 1) {
        index = PixelIndex(line.data(), x, header.bitsPerPlane);
      } else {
        // Plane p gives bit p of the index: bits 1, 0, 1, 1 in planes 0 to 3 give index 13.
        for (int p = 0; p < header.planes; ++p) {
          index |= PixelIndex(line.data() + p * bpl, x, 1) << p;
        }
      }
      // Masking keeps any index inside the 256-entry table.
      const RgbQuad& colour = palette[index & 255];
      out[0] = colour.blue;
      out[1] = colour.green;
      out[2] = colour.red;
    }
  }
  return dib;
}

Result<std::vector<std::uint8_t>, ImagingError> wrpcxstreamdib(const PackedDib& dib, int bits) {
  // holder lives for the whole function because source may refer to it.
  PackedDib holder;
  const PackedDib* source = DibForDepth(dib, bits, holder);
  if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return Fail(ImagingError::kUnsupported);
  const std::int32_t width = source->width(), height = source->height();
  // The header stores width − 1 and height − 1 in 16-bit fields.
  if (width > 65535 || height > 65535) return Fail(ImagingError::kTooLarge);
  // Four bits are written as four 1-bit planes and 24 bits as three 8-bit planes, layouts the
  // reader accepts.
  const int bitsPerPlane = bits == 1 || bits == 4 ? 1 : 8;
  const int planes = bits == 4 ? 4 : bits == 24 ? 3 : 1;
  // Width 13 at 1 bit gives 2 bytes; width 17 gives 3, rounded up to 4.
  std::size_t bytesPerLine = (static_cast<std::size_t>(width) * bitsPerPlane + 7) / 8;
  bytesPerLine += bytesPerLine & 1;  // lines are an even number of bytes
  const auto table = source->colourTable();

  std::vector<std::uint8_t> out(kHeaderSize, 0);
  auto put16 = [&](std::size_t at, unsigned v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  // Maker, version 5 and run-length encoding, matching what ParsePcxHeader accepts.
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = static_cast<std::uint8_t>(bitsPerPlane);
  put16(8, static_cast<unsigned>(width - 1));
  put16(10, static_cast<unsigned>(height - 1));
  put16(12, 75);
  put16(14, 75);
  // Only 4-bit files carry their colours in the header; the reader uses fixed black and white for
  // 1 bit and the trailing table for 8 bits.
  if (bits == 4) {
    for (std::size_t i = 0; i < 16 && i < table.size(); ++i) {
      out[kHeaderPalette + 3 * i] = table[i].red;
      out[kHeaderPalette + 3 * i + 1] = table[i].green;
      out[kHeaderPalette + 3 * i + 2] = table[i].blue;
    }
  }
  out[65] = static_cast<std::uint8_t>(planes);
  put16(66, static_cast<unsigned>(bytesPerLine));
  put16(68, 1);

  // A 1-bit PCX is black and white: bit 1 is white whatever the picture's table says.
  const auto luma = [](const RgbQuad& c) { return c.red * 299 + c.green * 587 + c.blue * 114; };
  // Index 0 is flipped when it is brighter than index 1, so a written 1 is always the lighter
  // colour; a table of white then black gives flipMono 1 and writes index 0 as 1.
  const unsigned flipMono = bits == 1 && table.size() >= 2 && luma(table[0]) > luma(table[1]) ? 1u : 0u;
  std::vector<std::uint8_t> plane(bytesPerLine);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = source->row(y);
    for (int p = 0; p < planes; ++p) {
      // Clearing each time keeps the padding bytes past width at zero.
      std::fill(plane.begin(), plane.end(), 0);
      for (std::int32_t x = 0; x < width; ++x) {
        if (bits == 24) {
          // Source rows are blue, green, red, so plane 0 takes byte 2 (red) and plane 2 takes byte
          // 0, the plane order the reader expects.
          plane[static_cast<std::size_t>(x)] = row[3 * x + (2 - p)];
        } else if (bits == 8) {
          plane[static_cast<std::size_t>(x)] = row[x];
        } else {
          const unsigned index = PixelIndex(row, x, bits);
          // For 4 bits plane p gets bit p of the index, the inverse of the reader's plane loop.
          SetPixelIndex(plane.data(), x, 1, bits == 1 ? index ^ flipMono : (index >> p) & 1u);
        }
      }
      EncodeLine(plane, out);
    }
  }
  // The marker then 256 red, green, blue triples close the file, where the reader looks 769 bytes
  // from the end; entries the table lacks are black.
  if (bits == 8) {
    out.push_back(kPaletteMarker);
    for (std::size_t i = 0; i < 256; ++i) {
      const RgbQuad c = i < table.size() ? table[i] : RgbQuad{};
      out.insert(out.end(), {c.red, c.green, c.blue});
    }
  }
  return out;
}

// Reads the whole file with the same limits, then decodes it as a stream.
Result<PackedDib, ImagingError> rdpcxfiledib(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return rdpcxstreamdib(*bytes, limits);
}

Status<ImagingError> wrpcxfiledib(const std::string& path, int bits, const PackedDib& dib) {
  return WriteEncoded(path, wrpcxstreamdib(dib, bits));
}

}  // namespace orvane
