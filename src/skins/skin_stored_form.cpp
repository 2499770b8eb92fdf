/*
 * Converts between a picture file's bytes and its stored form. The stored form is the file
 * reversed, zlib-compressed, prefixed with the little-endian length, and the whole then reversed
 * again. Unpacking undoes these steps in order: it inflates into a buffer of exactly the stored
 * length, checks that the stream ends there with no input left over, reverses the result and
 * checks its first byte. Packing builds the same layout in the opposite direction.
 */
#include "skins/skin_stored_form.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "common/byte_reader.h"

namespace orvane {

std::string_view SkinErrorText(SkinError error) {
  switch (error) {
    case SkinError::kMissing: return "no such skin picture";
    case SkinError::kTooShort: return "skin picture too short";
    case SkinError::kBadLength: return "skin picture length out of range";
    case SkinError::kBadStream: return "skin picture stream damaged";
    case SkinError::kLengthMismatch: return "skin picture length does not match its stream";
    case SkinError::kNotAPicture: return "skin picture is no JPEG or BMP file";
  }
  return "skin picture error";
}

Result<std::vector<std::uint8_t>, SkinError> UnpackSkinPicture(std::span<const std::uint8_t> stored,
                                                               std::size_t limit) {
  // Two bytes of zlib header and a final check word at the least.
  if (stored.size() < 4 + 6) return Fail(SkinError::kTooShort);
  // Reversing the resource puts the length first, readable as little-endian.
  std::vector<std::uint8_t> forward(stored.rbegin(), stored.rend());
  ByteReader reader(forward);
  const std::uint32_t length = reader.u32le();
  // The length sizes the buffer, so it is bounded before allocation.
  if (length == 0 || length > limit) return Fail(SkinError::kBadLength);
  const std::span<const std::uint8_t> stream = reader.bytes(reader.remaining());
  // zlib's avail_in is a uInt, so longer input cannot be passed in one go.
  if (stream.size() > UINT_MAX) return Fail(SkinError::kBadStream);

  std::vector<std::uint8_t> unpacked(length);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return Fail(SkinError::kBadStream);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = unpacked.data();
  z.avail_out = length;
  int status = inflate(&z, Z_FINISH);
  bool tooLong = false;
  // A full buffer without a stream end can mean either more output or an exact fit. One spare byte
  // tells these apart.
  if (status == Z_BUF_ERROR && z.avail_out == 0) {
    // The output is full: the stream must end without a further byte.
    std::uint8_t extra = 0;
    z.next_out = &extra;
    z.avail_out = 1;
    status = inflate(&z, Z_FINISH);
    tooLong = z.avail_out == 0;
  }
  // Leftover input after the stream end counts as damage.
  const bool exact = status == Z_STREAM_END && z.total_out == length && z.avail_in == 0;
  const bool fewer = status == Z_STREAM_END && z.total_out < length;
  inflateEnd(&z);
  if (tooLong || fewer) return Fail(SkinError::kLengthMismatch);
  if (!exact) return Fail(SkinError::kBadStream);

  std::reverse(unpacked.begin(), unpacked.end());
  // A JPEG file starts with 0xFF and a BMP file with 'B'.
  if (unpacked[0] != 0xFF && unpacked[0] != 'B') return Fail(SkinError::kNotAPicture);
  return unpacked;
}

std::vector<std::uint8_t> PackSkinPicture(std::span<const std::uint8_t> picture) {
  const std::vector<std::uint8_t> reversed(picture.rbegin(), picture.rend());
  uLongf packedSize = compressBound(static_cast<uLong>(reversed.size()));
  // compressBound gives the worst-case packed size, and 4 bytes are added for the length.
  std::vector<std::uint8_t> stored(4 + packedSize);
  const auto length = static_cast<std::uint32_t>(reversed.size());
  // Example: length 0x00012345 is written as 45 23 01 00.
  for (int i = 0; i < 4; ++i) stored[i] = static_cast<std::uint8_t>(length >> (8 * i));
  // compress2 sets packedSize to the real compressed size, which trims the buffer below.
  compress2(stored.data() + 4, &packedSize, reversed.data(), static_cast<uLong>(reversed.size()), Z_BEST_COMPRESSION);
  stored.resize(4 + packedSize);
  // Reversing the whole buffer puts the length at the end, where unpacking finds it first.
  std::reverse(stored.begin(), stored.end());
  return stored;
}

}  // namespace orvane
