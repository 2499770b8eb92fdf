/*
 * Finds a BYTE, SHORT or LONG tag in the first directory of a TIFF held in memory, and reads its
 * first value or overwrites all of its values in place. This keeps the file's own byte order, and
 * each value's position is checked to lie inside the span before use.
 */
#include "imaging/codec/tiff_tags.h"

#include "common/byte_reader.h"

namespace orvane {
namespace {

constexpr std::uint16_t kByte = 1, kShort = 3, kLong = 4;

// Where a tag's values sit and how they are stored.
struct TagPlace {
  bool bigEndian = false;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  std::size_t offset = 0;  // of the first value
};

std::size_t TypeSize(std::uint16_t type) {
  switch (type) {
    case kByte: return 1;
    case kShort: return 2;
    case kLong: return 4;
    default: return 0;
  }
}

std::optional<TagPlace> FindTag(std::span<const std::uint8_t> tiff, std::uint16_t tag) {
  ByteReader in(tiff);
  // "II" (0x4949) and "MM" (0x4D4D) read the same in either byte order, so reading them
  // little-endian is enough to tell them apart.
  const std::uint16_t order = in.u16le();
  if (order != 0x4949 && order != 0x4D4D) return std::nullopt;
  const bool big = order == 0x4D4D;
  auto u16 = [&] { return big ? in.u16be() : in.u16le(); };
  auto u32 = [&] { return big ? in.u32be() : in.u32le(); };
  if (u16() != 42) return std::nullopt;
  const std::uint32_t directory = u32();
  if (!in.seek(directory)) return std::nullopt;
  const std::uint16_t entries = u16();
  // Each entry is 12 bytes: the id, the type, the count, then 4 bytes that hold either the values
  // or their offset. Non-matching entries skip those last 4 bytes.
  for (std::uint16_t i = 0; i < entries && in.ok(); ++i) {
    const std::size_t entry = in.position();
    const std::uint16_t id = u16();
    const std::uint16_t type = u16();
    const std::uint32_t count = u32();
    if (id != tag) {
      in.skip(4);
      continue;
    }
    const std::size_t size = TypeSize(type);
    if (size == 0 || count == 0) return std::nullopt;
    TagPlace place{big, type, count, entry + 8};
    // Values that fit in 4 bytes sit inline at entry + 8. Larger ones are stored at the offset
    // held there.
    if (std::uint64_t{size} * count > 4) place.offset = u32();
    if (!in.ok() || place.offset + std::uint64_t{size} * count > tiff.size()) return std::nullopt;
    return place;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> readtagstream(std::span<const std::uint8_t> tiff, std::uint16_t tag) {
  const auto place = FindTag(tiff, tag);
  if (!place) return std::nullopt;
  ByteReader in(tiff);
  in.seek(place->offset);
  switch (place->type) {
    case kByte: return in.u8();
    // Returns only the first value, even when the count is larger.
    case kShort: return place->bigEndian ? in.u16be() : in.u16le();
    default: return place->bigEndian ? in.u32be() : in.u32le();
  }
}

bool writetagstream(std::span<std::uint8_t> tiff, std::uint16_t tag, std::uint32_t value) {
  const auto place = FindTag(tiff, tag);
  if (!place) return false;
  const std::size_t size = TypeSize(place->type);
  // Refuses values too wide for the tag's type. For a SHORT, 70000 >> 16 is 1, so nothing is
  // written.
  if (size < 4 && value >> (8 * size) != 0) return false;
  // Every one of the `count` values is set, written byte by byte in the file's order.
  for (std::uint32_t i = 0; i < place->count; ++i) {
    std::uint8_t* at = tiff.data() + place->offset + i * size;
    for (std::size_t b = 0; b < size; ++b) {
      const std::size_t shift = 8 * (place->bigEndian ? size - 1 - b : b);
      at[b] = static_cast<std::uint8_t>(value >> shift);
    }
  }
  return true;
}

}  // namespace orvane
