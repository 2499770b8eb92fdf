#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvane {

// Size arithmetic on values read from files: every product or sum that sizes
// an allocation goes through these, so an overflow becomes "no value".
template <typename T>
std::optional<T> CheckedMul(T a, T b) {
  T out{};
  if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
  return out;
}

template <typename T>
std::optional<T> CheckedAdd(T a, T b) {
  T out{};
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

// Bytes of one row of `width` pixels at `bitsPerPixel`, padded to 4 bytes.
inline std::optional<std::size_t> PaddedRowBytes(std::size_t width, std::size_t bitsPerPixel) {
  auto bits = CheckedMul(width, bitsPerPixel);
  if (!bits) return std::nullopt;
  auto padded = CheckedAdd(*bits, std::size_t{31});
  if (!padded) return std::nullopt;
  return *padded / 32 * 4;
}

}  // namespace orvane
