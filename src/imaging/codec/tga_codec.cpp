/*
 * Reads TGA pictures into 24-bit pictures; there is no writer. ParseTgaHeader applies strict
 * checks because the format has no signature. Reading checks that the data left after header, ID
 * and colour map could hold the claimed pixel count. It expands the colour map to blue, green, red
 * triples, then decodes raw pixels or run-length packets one pixel at a time. Each pixel is placed
 * from its stored position using the top-down and right-to-left flags, so packets may cross lines.
 * HasTgaFooter is a separate test for the TGA 2.0 footer.
 */
#include "imaging/codec/tga_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/byte_reader.h"
#include "imaging/claimed_size.h"
#include "imaging/codec/codec_file.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

// The fixed TGA header length; the ID field follows it.
constexpr std::size_t kHeaderSize = 18;
constexpr char kFooter[] = "TRUEVISION-XFILE.";

// One stored pixel or colour-map entry of 15/16, 24 or 32 bits to blue, green, red.
void ToBgr(const std::uint8_t* in, int bits, std::uint8_t* out) {
  // 15 and 16-bit values are expanded one pixel at a time as 16-bit; 24 and 32-bit ones already
  // store blue, green, red, so the first three bytes are copied and any alpha dropped.
  if (bits <= 16) {
    ExpandRowToBgr(in, 16, {}, 1, out);
  } else {
    std::memcpy(out, in, 3);
  }
}

}  // namespace

Result<TgaHeader, ImagingError> ParseTgaHeader(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  // The image ID is never read, only skipped by dataOffset.
  const std::size_t idLength = in.u8();
  const int mapType = in.u8();
  TgaHeader header;
  header.imageType = in.u8();
  header.mapFirst = in.u16le();
  header.mapLength = in.u16le();
  header.mapEntryBits = in.u8();
  // Skips the 4 bytes of x and y origin.
  in.skip(4);
  header.width = in.u16le();
  header.height = in.u16le();
  header.pixelBits = in.u8();
  const std::uint8_t descriptor = in.u8();
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  // Descriptor bit 5 marks top-down rows and bit 4 right-to-left pixels.
  header.topDown = (descriptor & 0x20) != 0;
  header.rightToLeft = (descriptor & 0x10) != 0;

  // The low three bits give the base type, so 9 to 11 map to 1 to 3.
  const int base = header.imageType & 7;
  const bool typeOk = (header.imageType >= 1 && header.imageType <= 3) ||
                      (header.imageType >= 9 && header.imageType <= 11);
  // The two top descriptor bits must be zero and the map type 0 or 1.
  if (!typeOk || mapType > 1 || (descriptor & 0xC0) != 0) return Fail(ImagingError::kUnknownFormat);
  const int bits = header.pixelBits;
  const auto entryOk = [](int b) { return b == 15 || b == 16 || b == 24 || b == 32; };
  // Colour-mapped pictures need 8-bit indices and a non-empty map of a supported entry size.
  if (base == 1 && (mapType != 1 || bits != 8 || !entryOk(header.mapEntryBits) || header.mapLength == 0)) {
    return Fail(ImagingError::kUnknownFormat);
  }
  if (base == 2 && !entryOk(bits)) return Fail(ImagingError::kUnknownFormat);
  if (base == 3 && bits != 8 && bits != 16) return Fail(ImagingError::kUnknownFormat);  // grey, or grey and alpha
  if (mapType == 1 && !entryOk(header.mapEntryBits)) return Fail(ImagingError::kUnknownFormat);
  if (header.width == 0 || header.height == 0) return Fail(ImagingError::kCorrupt);

  // Entry sizes round up to whole bytes: 15 bits take 2, so 256 entries of 24 bits take 768 bytes.
  const std::size_t mapBytes = mapType == 1 ? static_cast<std::size_t>(header.mapLength) * ((header.mapEntryBits + 7) / 8) : 0;
  header.dataOffset = kHeaderSize + idLength + mapBytes;
  // Guarantees the ID and colour map lie inside the file, so later reads of the map stay in
  // bounds.
  if (header.dataOffset > bytes.size()) return Fail(ImagingError::kTooShort);
  return header;
}

bool HasTgaFooter(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t length = sizeof kFooter;  // with its terminating zero
  // The file must also hold a full header, not just the footer.
  return bytes.size() >= kHeaderSize + length &&
         std::memcmp(bytes.data() + bytes.size() - length, kFooter, length) == 0;
}

Result<PackedDib, ImagingError> rdtgastreamdib(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  auto parsed = ParseTgaHeader(bytes);
  if (!parsed) return Fail(parsed.error());
  const TgaHeader& header = *parsed;
  if (!limits.admits(header.width, header.height)) return Fail(ImagingError::kTooLarge);
  // Bytes per stored pixel: 15 or 16 bits take 2.
  const std::size_t pixelBytes = (header.pixelBits + 7) / 8;
  const std::size_t dataBytes = bytes.size() - header.dataOffset;
  // A packet repeats at most 128 pixels.
  const std::uint64_t held =
      header.rle() ? RunLengthLargestOutput(dataBytes, 1 + pixelBytes, 128) : dataBytes / pixelBytes;
  const auto claimed = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
  if (!HoldsEnoughOf(claimed, held)) return Fail(ImagingError::kCorrupt);
  PackedDib dib = NewDib({}, header.width, header.height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);

  // The colour map as blue, green, red triples, indexed from mapFirst.
  std::vector<std::uint8_t> map;
  if ((header.imageType & 7) == 1) {
    const std::size_t entryBytes = (header.mapEntryBits + 7) / 8;
    // The map ends where the pixel data starts, so it begins mapLength × entryBytes before
    // dataOffset.
    const std::size_t start = header.dataOffset - static_cast<std::size_t>(header.mapLength) * entryBytes;
    map.resize(static_cast<std::size_t>(header.mapLength) * 3);
    for (int i = 0; i < header.mapLength; ++i) {
      ToBgr(bytes.data() + start + i * entryBytes, header.mapEntryBits, &map[3 * static_cast<std::size_t>(i)]);
    }
  }
  const bool grey = (header.imageType & 7) == 3;
  auto decodePixel = [&](const std::uint8_t* in, std::uint8_t* out) {
    if (!map.empty()) {
      // Stored indices count from mapFirst: mapFirst 16 and byte 20 select entry 4; out-of-range
      // indices give black.
      const int index = in[0] - header.mapFirst;
      if (index >= 0 && index < header.mapLength) {
        std::memcpy(out, &map[3 * static_cast<std::size_t>(index)], 3);
      } else {
        std::memset(out, 0, 3);
      }
    } else if (grey) {
      // Only the first byte is grey; in 16-bit grey the second byte, alpha, is ignored.
      out[0] = out[1] = out[2] = in[0];
    } else {
      ToBgr(in, header.pixelBits, out);
    }
  };

  ByteReader in(bytes);
  in.seek(header.dataOffset);
  const std::size_t total = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
  std::size_t count = 0;  // pixels delivered, in stored order
  std::size_t runLeft = 0;
  bool repeat = false;
  std::uint8_t runPixel[4] = {};
  auto place = [&](const std::uint8_t* stored) {
    const auto line = static_cast<std::int32_t>(count / static_cast<std::size_t>(header.width));
    const auto column = static_cast<std::int32_t>(count % static_cast<std::size_t>(header.width));
    const std::int32_t y = header.topDown ? line : header.height - 1 - line;
    const std::int32_t x = header.rightToLeft ? header.width - 1 - column : column;
    decodePixel(stored, dib.row(y) + 3 * x);
    ++count;
  };
  while (count < total) {
    if (header.rle()) {
      if (runLeft == 0) {
        if (in.atEnd()) break;
        const std::uint8_t packet = in.u8();
        // The low seven bits give 1 to 128 pixels; the high bit means one stored pixel repeated,
        // otherwise that many raw pixels follow.
        runLeft = (packet & 0x7F) + 1u;
        repeat = (packet & 0x80) != 0;
        // A repeat pixel cut off by the end stops decoding.
        if (repeat && !in.copyTo(runPixel, pixelBytes)) break;
      }
      if (repeat) {
        place(runPixel);
      } else {
        auto stored = in.bytes(pixelBytes);
        if (stored.empty()) break;
        place(stored.data());
      }
      --runLeft;
    } else {
      auto stored = in.bytes(pixelBytes);
      if (stored.empty()) break;
      place(stored.data());
    }
  }
  // Only a file that delivered no pixel at all is refused; a short one keeps what was placed.
  if (count == 0) return Fail(ImagingError::kCorrupt);
  return dib;
}

// Reads the whole file with the same limits, then decodes it as a stream.
Result<PackedDib, ImagingError> readtgafiledib(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return rdtgastreamdib(*bytes, limits);
}

}  // namespace orvane
