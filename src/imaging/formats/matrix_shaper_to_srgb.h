#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace orvane {

// The conversion of a matrix-and-curves RGB profile (Adobe RGB, Display P3,
// most cameras' and phones') to sRGB, folded into tables: per pixel three
// look-ups that carry the input curves and the matrix, three that encode
// (one encoding table serves every profile).
// lcms2 reads the profile; the pixels never go through it, since its general
// 8-bit path costs as much as the decode of the picture.
class MatrixShaperToSrgb {
 public:
  // Nothing for a profile that is damaged, not RGB, sRGB already, or not
  // matrix-and-curves (table-based profiles are left alone).
  static std::unique_ptr<const MatrixShaperToSrgb> FromProfile(std::span<const std::uint8_t> profile);

  // Converts `count` rows of `width` blue-green-red pixels in place; each row
  // starts `rowStep` bytes after the one before.
  void ConvertRows(std::uint8_t* firstRow, std::ptrdiff_t rowStep, std::int32_t width, std::int32_t count) const;

  // Linear light runs over 0..kLinearTop inside the tables.
  static constexpr std::int32_t kLinearTop = 16383;

 private:
  MatrixShaperToSrgb() = default;

  // What one input byte adds to each linear sRGB output.
  struct alignas(16) Contribution {
    std::int32_t toBlue = 0, toGreen = 0, toRed = 0, unused = 0;
  };
  std::array<std::array<Contribution, 256>, 3> fromBgr_{};
};

}  // namespace orvane
