/*
 * Holds the colour manager's settings and turns them into row conversions and palettes. Each
 * setter updates the shared ColorConversionState, and the ones that affect which routine fits call
 * Changed. ConvertRow then picks a new row converter on its next call and reuses it until the next
 * change. The gamma table in the state is rebuilt whenever a depth or a gamma value changes, and
 * converters read it through the state, so a gamma change needs no new selection.
 */
#include "imaging/color/image_color_icc.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace orvane {
namespace {

// The has-alpha bit always follows the scheme, whatever the caller passed.
std::uint8_t WithSchemeAlpha(std::uint8_t options, ColorScheme scheme) {
  return SchemeHasAlpha(scheme) ? (options | kColorHasAlpha) : (options & ~kColorHasAlpha);
}

// One sample of 2-4 bits gives 4, of 5-7 bits gives 0 and of 16 bits gives 8. Three samples of 16
// bits give 24, and two samples always give 0.
int PixelFormatOf(int bits, int samples) {
  if (samples == 1) {
    if (bits == 1) return 1;
    if (bits >= 2 && bits <= 4) return 4;
    if (bits >= 8) return 8;
    return 0;
  }
  if (samples == 3) return bits <= 5 ? 15 : 24;
  if (samples == 4 && bits >= 8) return 32;
  return 0;
}

}  // namespace

std::string_view ImageColorErrorText(EImageColorError error) {
  switch (error) {
    case EImageColorError::kBitsPerSample: return "bits per sample outside 1-16";
    case EImageColorError::kSamplesPerPixel: return "samples per pixel outside 1-4";
    case EImageColorError::kNoConverter: return "no conversion between these colour layouts";
  }
  // Reached only for a value outside the enumerators.
  return "colour conversion error";
}

ColorConverter::ColorConverter() {
  // The default target scheme is BGR without alpha, so this clears the alpha bit. The table is
  // built for the default gamma values.
  state_.targetOptions = WithSchemeAlpha(0, state_.targetScheme);
  RebuildGammaTable();
}

void ColorConverter::Changed() {
  changed_ = true;
  // Clearing the pointer makes the next ConvertRow choose again.
  converter_ = nullptr;
}

Status<EImageColorError> ColorConverter::SetSourceBitsPerSample(int bits) {
  if (bits < 1 || bits > 16) return Fail(EImageColorError::kBitsPerSample);
  // Setting the current value again keeps the converter already chosen.
  if (bits != state_.sourceBits) {
    state_.sourceBits = bits;
    RebuildGammaTable();
    Changed();
  }
  return {};
}

Status<EImageColorError> ColorConverter::SetTargetBitsPerSample(int bits) {
  if (bits < 1 || bits > 16) return Fail(EImageColorError::kBitsPerSample);
  if (bits != state_.targetBits) {
    state_.targetBits = bits;
    RebuildGammaTable();
    Changed();
  }
  return {};
}

Status<EImageColorError> ColorConverter::SetSourceSamplesPerPixel(int samples) {
  if (samples < 1 || samples > 4) return Fail(EImageColorError::kSamplesPerPixel);
  if (samples != state_.sourceSamples) {
    state_.sourceSamples = samples;
    Changed();
  }
  return {};
}

Status<EImageColorError> ColorConverter::SetTargetSamplesPerPixel(int samples) {
  if (samples < 1 || samples > 4) return Fail(EImageColorError::kSamplesPerPixel);
  if (samples != state_.targetSamples) {
    state_.targetSamples = samples;
    Changed();
  }
  return {};
}

void ColorConverter::SetSourceColorScheme(ColorScheme scheme) {
  state_.sourceScheme = scheme;
  state_.sourceOptions = WithSchemeAlpha(state_.sourceOptions, scheme);
  Changed();
}

void ColorConverter::SetTargetColorScheme(ColorScheme scheme) {
  state_.targetScheme = scheme;
  state_.targetOptions = WithSchemeAlpha(state_.targetOptions, scheme);
  Changed();
}

void ColorConverter::SetSourceOptions(std::uint8_t options) {
  state_.sourceOptions = WithSchemeAlpha(options, state_.sourceScheme);
  Changed();
}

void ColorConverter::SetTargetOptions(std::uint8_t options) {
  state_.targetOptions = WithSchemeAlpha(options, state_.targetScheme);
  Changed();
}

void ColorConverter::SetGamma(double mainGamma, double displayGamma) {
  // No Changed call is needed here: the converter already chosen reads the rebuilt table through
  // the state.
  mainGamma_ = mainGamma > 0 ? mainGamma : 2.2;
  displayGamma_ = displayGamma > 0 ? displayGamma : 1.0;
  RebuildGammaTable();
}

void ColorConverter::RebuildGammaTable() {
  const int t = state_.targetBits;
  // Sources of 8 bits or more fill all 256 entries. Smaller sources fill 2^min(target bits, 8)
  // entries, for example 16 for a 4-bit target. Results span 0-255, or 0 to 2^t - 1 when the
  // target has fewer than 8 bits.
  const int last = state_.sourceBits >= 8 ? 255 : (1 << std::min(t, 8)) - 1;
  const double scale = t >= 8 ? 255.0 : static_cast<double>((1 << t) - 1);
  const double exponent = 1.0 / (displayGamma_ * mainGamma_);
  state_.gamma.fill(0);
  // With the default gammas, entry 128 is (128/255)^(1/2.2) * 255, about 186. Entries past last
  // stay 0.
  for (int i = 0; i <= last; ++i) {
    const double v = std::pow(static_cast<double>(i) / last, exponent) * scale;
    state_.gamma[i] = static_cast<std::uint8_t>(std::clamp(RoundHalfEven(v), 0, 255));
  }
}

int ColorConverter::TargetPixelFormat() const { return PixelFormatOf(state_.targetBits, state_.targetSamples); }
int ColorConverter::SourcePixelFormat() const { return PixelFormatOf(state_.sourceBits, state_.sourceSamples); }

Status<EImageColorError> ColorConverter::ConvertRow(const ColorSources& sources, std::uint8_t mask,
                                                    std::size_t count, std::uint8_t* target) {
  // The choice is made here rather than in the setters, so a run of setter calls costs a single
  // selection.
  if (changed_) {
    converter_ = ChooseRowConverter(state_);
    changed_ = false;
  }
  // While no converter fits, every call fails until a setting changes.
  if (!converter_) return Fail(EImageColorError::kNoConverter);
  // An empty source succeeds without writing anything.
  if (sources.count == 0 || sources.planes[0] == nullptr) return {};
  converter_(state_, sources, mask, count, target);
  return {};
}

std::vector<RgbQuad> ColorConverter::CreatePalette(const ColorSources& sources, bool bgrOrder,
                                                   std::size_t entryCount, PaletteSourceFormat format) const {
  entryCount = std::min<std::size_t>(entryCount, 256);
  const bool wide = format.bitsPerSample == 16;
  const bool swapped = state_.sourceOptions & kColorByteSwapped;
  const bool gamma = state_.targetOptions & kColorApplyGamma;
  const std::size_t stride = format.samplesPerEntry == 4 ? 4 : 3;
  auto sample = [&](std::size_t entry, std::size_t channel) -> std::uint8_t {
    const std::size_t index = sources.planar() ? entry : entry * stride + channel;
    const std::uint8_t* base = sources.planar() ? sources.planes[channel] : sources.planes[0];
    // 16-bit samples are assembled low byte first and swapped under kColorByteSwapped. Only 8-bit
    // samples pass through the gamma table.
    if (wide) {
      unsigned v = static_cast<unsigned>(base[2 * index]) | static_cast<unsigned>(base[2 * index + 1]) << 8;
      if (swapped) v = __builtin_bswap16(static_cast<std::uint16_t>(v));
      return static_cast<std::uint8_t>(Sample16To8(v));
    }
    return gamma ? state_.gamma[base[index]] : base[index];
  };

  std::vector<RgbQuad> palette(entryCount);
  // Without usable sources, the palette stays all zero.
  if (sources.count == 0 || (sources.planar() && sources.count < 3)) return palette;
  for (std::size_t i = 0; i < entryCount; ++i) {
    const std::uint8_t first = sample(i, 0), second = sample(i, 1), third = sample(i, 2);
    palette[i].red = bgrOrder ? third : first;
    palette[i].green = second;
    palette[i].blue = bgrOrder ? first : third;
  }

  const int b = state_.sourceBits, t = state_.targetBits;
  // Each new entry takes the source entry at or below its scaled index. From 8 to 4 bits, the 16
  // entries come from 0, 17, ..., 255; entries past the built palette stay zero.
  if (t <= 8 && t != b) {
    const std::size_t entries = std::size_t{1} << t;
    const unsigned inMax = (1u << b) - 1, outMax = (1u << t) - 1;
    std::vector<RgbQuad> resampled(entries);
    for (std::size_t i = 0; i < entries; ++i) {
      const std::size_t from = i * inMax / outMax;
      if (from < palette.size()) resampled[i] = palette[from];
    }
    palette = std::move(resampled);
  }
  return palette;
}

std::vector<RgbQuad> ColorConverter::CreateGrayPalette(bool minimumIsWhite) const {
  const int bits = std::min(state_.targetBits * state_.targetSamples, 8);
  const std::size_t n = std::size_t{1} << bits;
  // n is at least 2, so the division never has a zero divisor. With 4 bits there are 16 levels
  // spaced 17 apart, from 0 to 255.
  const unsigned step = 255 / static_cast<unsigned>(n - 1);
  const bool gamma = state_.targetOptions & kColorApplyGamma;
  std::vector<RgbQuad> palette(n);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned level = static_cast<unsigned>(i) * step;
    const std::uint8_t grey = gamma ? state_.gamma[level] : static_cast<std::uint8_t>(level);
    palette[minimumIsWhite ? n - 1 - i : i] = RgbQuad{grey, grey, grey, 0};
  }
  return palette;
}

}  // namespace orvane
