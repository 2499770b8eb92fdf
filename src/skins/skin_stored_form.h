#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace orvane {

// Why a skin picture could not be read.
enum class SkinError {
  kMissing,         // no resource of that number
  kTooShort,        // not even the length and a stream
  kBadLength,       // a stored length of 0 or beyond the limit
  kBadStream,       // the zlib stream is damaged or does not end where the bytes do
  kLengthMismatch,  // the stream inflates to more or fewer bytes than stored
  kNotAPicture,     // the unpacked bytes are neither a JPEG nor a BMP file
};

std::string_view SkinErrorText(SkinError error);

// A skin picture unpacks to at most this many bytes (the largest is below 1 MiB).
inline constexpr std::size_t kMaxSkinPictureBytes = 16u << 20;

// The stored form of a skin picture: the resource's bytes, read from the last
// to the first, are a 32-bit little-endian length L and a zlib stream that
// inflates to L bytes; those, read from the last to the first, are a JPEG or
// BMP file. Returns that file's bytes.
Result<std::vector<std::uint8_t>, SkinError> UnpackSkinPicture(std::span<const std::uint8_t> stored,
                                                               std::size_t limit = kMaxSkinPictureBytes);

// The stored form of a picture file's bytes (used by the skin generator).
std::vector<std::uint8_t> PackSkinPicture(std::span<const std::uint8_t> picture);

}  // namespace orvane
