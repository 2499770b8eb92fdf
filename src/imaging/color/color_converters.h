#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "imaging/color/color_layout.h"

namespace orvane {

// Everything a row converter reads: the layouts of both sides and the tables
// built for them. Owned by the colour manager; converters only read it.
struct ColorConversionState {
  int sourceBits = 8;
  int targetBits = 8;
  int sourceSamples = 3;
  int targetSamples = 3;
  ColorScheme sourceScheme = ColorScheme::kRGB;
  ColorScheme targetScheme = ColorScheme::kBGR;
  std::uint8_t sourceOptions = 0;
  std::uint8_t targetOptions = 0;
  std::array<std::uint8_t, 256> gamma{};
  // Chroma tables of the YCbCr and PhotoYCC conversions.
  std::array<int, 256> crToRed{};
  std::array<int, 256> cbToBlue{};
  std::array<int, 256> crToGreen{};
  std::array<int, 256> cbToGreen{};
};

using RowConverter = void (*)(const ColorConversionState& state, const ColorSources& sources,
                              std::uint8_t mask, std::size_t count, std::uint8_t* target);

// The routine for the layouts in `state`, or nullptr when none converts
// between them. Builds the chroma tables when a YCbCr or PhotoYCC source is chosen.
RowConverter ChooseRowConverter(ColorConversionState& state);

// Component conversion of one 16-bit sample to 8 bits: v * 255 div 65535.
inline unsigned Sample16To8(unsigned value) { return value * 255u / 65535u; }

}  // namespace orvane
