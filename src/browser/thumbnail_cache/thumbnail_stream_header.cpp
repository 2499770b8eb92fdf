/*
 * Lays out the fixed 20-byte header in front of each thumbnail in a cache stream, and derives the
 * stream name and validity key the cache files use. BuildThumbStream writes the five header fields
 * and then the thumbnail bytes. ParseThumbStreamHeader reads the same fields back, so a header
 * whose TypeName has at most four characters and no zero bytes comes back equal.
 */
#include "browser/thumbnail_cache/thumbnail_stream_header.h"

#include <cstring>

#include "common/byte_reader.h"
#include "common/crc32.h"

namespace orvane {
namespace {

// Writes the low byte first, so 0x01020304 goes out as 04 03 02 01 whatever the host's byte order.
void PutI32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::string ThumbStreamName(std::string_view fileName) { return std::to_string(Crc32OfText(fileName)); }

std::int32_t ThumbValidityKey(std::int32_t size, std::int32_t fileTime) {
  // The two numbers are joined with no separator: size 1500 and time 42 hash the text "150042".
  return Crc32OfText(std::to_string(size) + std::to_string(fileTime));
}

std::optional<ThumbnailStreamHeader> ParseThumbStreamHeader(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  ThumbnailStreamHeader header;
  header.Key = reader.i32le();
  const auto type = reader.bytes(4);
  header.Width = reader.i32le();
  header.Height = reader.i32le();
  header.BitsPerPixel = reader.i32le();
  // The five reads are checked together here rather than one by one.
  if (!reader.ok()) return std::nullopt;
  for (std::uint8_t c : type) {
    if (c == 0) break;
    header.TypeName.push_back(static_cast<char>(c));
  }
  return header;
}

std::vector<std::uint8_t> BuildThumbStream(const ThumbnailStreamHeader& header, std::span<const std::uint8_t> thumbnail) {
  std::vector<std::uint8_t> out;
  out.reserve(kThumbHeaderSize + thumbnail.size());
  PutI32(out, header.Key);
  char type[4] = {};
  std::memcpy(type, header.TypeName.data(), std::min<std::size_t>(4, header.TypeName.size()));
  out.insert(out.end(), type, type + 4);
  PutI32(out, header.Width);
  PutI32(out, header.Height);
  PutI32(out, header.BitsPerPixel);
  out.insert(out.end(), thumbnail.begin(), thumbnail.end());
  return out;
}

}  // namespace orvane
