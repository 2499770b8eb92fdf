#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "imaging/color/color_converters.h"
#include "imaging/color/color_layout.h"
#include "imaging/packed_dib.h"

namespace orvane {

enum class EImageColorError {
  kBitsPerSample,     // outside 1-16
  kSamplesPerPixel,   // outside 1-4
  kNoConverter,       // no routine converts between the two layouts
};

std::string_view ImageColorErrorText(EImageColorError error);

// Layout of the colour data a palette is built from.
struct PaletteSourceFormat {
  int bitsPerSample = 8;    // 8 or 16
  int samplesPerEntry = 3;  // interleaved sources: 3, or 4 with the fourth skipped
};

// The colour manager each decoder owns: converts rows of decoded samples from
// the file's layout into the bitmap's and builds palettes. The row converter is
// chosen once per change of the settings, so a row costs table lookups and
// integer arithmetic per sample (reals only for L*a*b*).
class ColorConverter {
 public:
  ColorConverter();

  Status<EImageColorError> SetSourceBitsPerSample(int bits);
  Status<EImageColorError> SetTargetBitsPerSample(int bits);
  Status<EImageColorError> SetSourceSamplesPerPixel(int samples);
  Status<EImageColorError> SetTargetSamplesPerPixel(int samples);
  void SetSourceColorScheme(ColorScheme scheme);
  void SetTargetColorScheme(ColorScheme scheme);
  // The has-alpha bit is kept as the scheme says.
  void SetSourceOptions(std::uint8_t options);
  void SetTargetOptions(std::uint8_t options);
  // Values <= 0 fall back to 2.2 and 1.0.
  void SetGamma(double mainGamma, double displayGamma);

  int SourceBitsPerSample() const { return state_.sourceBits; }
  int TargetBitsPerSample() const { return state_.targetBits; }
  int SourceSamplesPerPixel() const { return state_.sourceSamples; }
  int TargetSamplesPerPixel() const { return state_.targetSamples; }
  ColorScheme SourceColorScheme() const { return state_.sourceScheme; }
  ColorScheme TargetColorScheme() const { return state_.targetScheme; }
  std::uint8_t SourceOptions() const { return state_.sourceOptions; }
  std::uint8_t TargetOptions() const { return state_.targetOptions; }

  // Bits per pixel of a bitmap holding the target (or source) layout:
  // 1, 4, 8, 15, 24 or 32; 0 when no standard pixel format fits.
  int TargetPixelFormat() const;
  int SourcePixelFormat() const;

  // Converts `count` pixels into `target`. Bits 7..0 of `mask`, repeating
  // every 8 pixels, select the pixels converted; skipped pixels keep their
  // target bytes and do not advance the sources.
  Status<EImageColorError> ConvertRow(const ColorSources& sources, std::uint8_t mask, std::size_t count,
                                      std::uint8_t* target);

  // Up to 256 entries from three planes (reds, greens, blues) or interleaved
  // samples; `bgrOrder` takes the first sample as blue. Resampled to
  // 2^target bits entries when the target depth is at most 8 and differs
  // from the source depth.
  std::vector<RgbQuad> CreatePalette(const ColorSources& sources, bool bgrOrder, std::size_t entryCount,
                                     PaletteSourceFormat format) const;
  // A grey ramp of 2^min(target bits x target samples, 8) entries.
  std::vector<RgbQuad> CreateGrayPalette(bool minimumIsWhite) const;

  const std::array<std::uint8_t, 256>& GammaTable() const { return state_.gamma; }

 private:
  void Changed();
  void RebuildGammaTable();

  ColorConversionState state_;
  double mainGamma_ = 2.2;
  double displayGamma_ = 1.0;
  bool changed_ = true;
  RowConverter converter_ = nullptr;
};

}  // namespace orvane
