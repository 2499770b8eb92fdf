#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane {

// Sample layouts the colour manager converts between. The codes are also the
// colour-scheme values the decoders report in their picture properties.
enum class ColorScheme : std::uint8_t {
  kNone = 0,
  kIndexed = 1,
  kGrey = 2,
  kGreyAlpha = 3,
  kRGB = 4,
  kRGBAlpha = 5,
  kBGR = 6,
  kBGRAlpha = 7,
  kUnused = 8,
  kCMYK = 9,
  kCIELab = 10,
  kYCbCr = 11,
  kPhotoYCC = 12,
};

bool SchemeHasAlpha(ColorScheme scheme);

// Source option bits.
inline constexpr std::uint8_t kColorHasAlpha = 1 << 0;       // set from the scheme
inline constexpr std::uint8_t kColorByteSwapped = 1 << 2;    // 16-bit samples are big-endian
inline constexpr std::uint8_t kColorLabL255 = 1 << 3;        // L* stored as 0-255
inline constexpr std::uint8_t kColorLabABOffset = 1 << 4;    // a*, b* stored unsigned, offset 128
// Target option bits.
inline constexpr std::uint8_t kColorApplyGamma = 1 << 1;

// Where the samples of one row come from: one pointer to interleaved samples,
// or one pointer per plane.
struct ColorSources {
  std::array<const std::uint8_t*, 4> planes{};
  std::size_t count = 0;

  static ColorSources Interleaved(const std::uint8_t* samples) { return {{samples}, 1}; }
  static ColorSources Planar(std::span<const std::uint8_t* const> planePointers) {
    ColorSources sources;
    for (std::size_t i = 0; i < planePointers.size() && i < 4; ++i) sources.planes[i] = planePointers[i];
    sources.count = planePointers.size() < 4 ? planePointers.size() : 4;
    return sources;
  }
  bool planar() const { return count > 1; }
};

// The pixel mask that converts every pixel of a row.
inline constexpr std::uint8_t kAllPixels = 0xFF;

}  // namespace orvane
