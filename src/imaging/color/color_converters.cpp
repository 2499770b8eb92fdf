/*
 * Converts one row of decoded samples from a source colour layout to a target layout.
 * ChooseRowConverter looks at the schemes, depths and options in a ColorConversionState and
 * returns one function pointer. That pointer is usually a template instance picked by ByDepth, so
 * depth, byte order, gamma and channel order are fixed at compile time. Each row routine walks the
 * pixels the mask selects through ForSelectedPixels, reads samples from planes or from interleaved
 * data, converts the components and writes them to the target. The state is written only during
 * selection, which fills the YCbCr and PhotoYCC chroma tables; row routines only read it.
 */
#include "imaging/color/color_converters.h"

#include <algorithm>
#include <cstring>

#include "common/rounding.h"

namespace orvane {
namespace {

using State = ColorConversionState;

// Calls fn(targetIndex, sourceIndex) for every pixel the mask selects. The
// mask's bits, from bit 7 down, repeat every 8 pixels; skipped pixels do not
// advance the sources.
template <typename Fn>
inline void ForSelectedPixels(std::uint8_t mask, std::size_t count, Fn&& fn) {
  // The full mask takes a loop with no bit tests, in which the target and source indices are
  // equal.
  if (mask == kAllPixels) {
    for (std::size_t i = 0; i < count; ++i) fn(i, i);
    return;
  }
  // j counts only the selected pixels, so the sources are packed. With mask 0xA0 and count 4,
  // pixel 0 reads source 0, pixels 1 and 3 are skipped, and pixel 2 reads source 1.
  std::size_t j = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (mask & (0x80u >> (i & 7))) fn(i, j++);
  }
}

// 16-bit samples are copied with memcpy, so the source needs no alignment. They are read in host
// byte order, and Swapped reverses the two bytes.
template <int Bits, bool Swapped>
inline unsigned ReadSample(const std::uint8_t* base, std::size_t index) {
  if constexpr (Bits == 8) {
    return base[index];
  } else {
    std::uint16_t v;
    std::memcpy(&v, base + 2 * index, 2);
    if constexpr (Swapped) v = __builtin_bswap16(v);
    return v;
  }
}

// 16-bit values are stored in host byte order; the cast keeps the low 16 bits of value.
template <int Bits>
inline void WriteSample(std::uint8_t* base, std::size_t index, unsigned value) {
  if constexpr (Bits == 8) {
    base[index] = static_cast<std::uint8_t>(value);
  } else {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(base + 2 * index, &v, 2);
  }
}

// The component conversion shared by the copy, swap and grey routines.
template <int InBits, int OutBits, bool Gamma>
inline unsigned ConvertComponent(const State& s, unsigned v) {
  // The 8-bit gamma table applies only when the output is 8 bits. A 16-bit sample is reduced
  // first, so 65535 becomes 255 and 256 becomes 0.
  if constexpr (InBits == 8 && OutBits == 8) {
    return Gamma ? s.gamma[v] : v;
  } else if constexpr (InBits == 16 && OutBits == 8) {
    v = Sample16To8(v);
    return Gamma ? s.gamma[v] : v;
  } else if constexpr (InBits == 16 && OutBits == 16) {
    return v;
  } else {
    // From 8 to 16 bits, v * 65535 / 255 is exactly v * 257, so 255 maps to 65535 and 1 maps to
    // 257.
    return v * 65535u / 255u;
  }
}

// Reads sample `channel` of pixel `j` from planes or from interleaved samples.
template <int Bits, bool Swapped, bool Planar>
inline unsigned PixelSample(const ColorSources& src, std::size_t j, std::size_t channel,
                            std::size_t stride) {
  // Planar data ignores the stride and indexes pixel j in the channel's own plane. Interleaved
  // data indexes sample j * stride + channel in the first plane.
  if constexpr (Planar) {
    return ReadSample<Bits, Swapped>(src.planes[channel], j);
  } else {
    return ReadSample<Bits, Swapped>(src.planes[0], j * stride + channel);
  }
}

// Runs a row routine for the planar or the interleaved layout of the call.
template <typename Row>
inline void PlanarDispatch(const State& s, const ColorSources& src, std::uint8_t mask,
                           std::size_t count, std::uint8_t* target) {
  // Turns the runtime layout into a template argument once per row, instead of testing it for each
  // pixel.
  if (src.planar()) {
    Row::template Run<true>(s, src, mask, count, target);
  } else {
    Row::template Run<false>(s, src, mask, count, target);
  }
}

// Gives a row routine with a Run<Planar> its Convert entry.
template <typename Row>
struct PlanarRow {
  static void Convert(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                      std::uint8_t* target) {
    PlanarDispatch<Row>(s, src, mask, count, target);
  }
};

// ByDepth returns this for depth pairs that no routine handles. Because it is not null, ConvertRow
// reports success even though nothing is written.
void NoWrite(const State&, const ColorSources&, std::uint8_t, std::size_t, std::uint8_t*) {}

// Channel copy (Reverse false) and channel swap (Reverse true).
template <int InBits, bool Swapped, int OutBits, bool Gamma, bool Reverse>
struct ChannelRow : PlanarRow<ChannelRow<InBits, Swapped, OutBits, Gamma, Reverse>> {
  template <bool Planar>
  static void Run(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                  std::uint8_t* target) {
    // Alpha is copied only when both sides have it and, for planar data, a fourth plane exists. A
    // target that has alpha when the source has none keeps its fourth sample untouched.
    const bool sourceAlpha = s.sourceOptions & kColorHasAlpha;
    const bool copyAlpha = sourceAlpha && (s.targetOptions & kColorHasAlpha) &&
                           (!Planar || src.count >= 4);
    // The interleaved source stride follows the source alpha bit, not sourceSamples.
    const std::size_t inStride = sourceAlpha ? 4 : 3;
    const std::size_t outStride = (s.targetOptions & kColorHasAlpha) ? 4 : 3;
    ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
      const unsigned a = ConvertComponent<InBits, OutBits, Gamma>(s, PixelSample<InBits, Swapped, Planar>(src, j, 0, inStride));
      const unsigned b = ConvertComponent<InBits, OutBits, Gamma>(s, PixelSample<InBits, Swapped, Planar>(src, j, 1, inStride));
      const unsigned c = ConvertComponent<InBits, OutBits, Gamma>(s, PixelSample<InBits, Swapped, Planar>(src, j, 2, inStride));
      const std::size_t o = i * outStride;
      // Reverse swaps the first and third components, turning RGB into BGR or back; the middle
      // component stays in place.
      WriteSample<OutBits>(target, o + 0, Reverse ? c : a);
      WriteSample<OutBits>(target, o + 1, b);
      WriteSample<OutBits>(target, o + 2, Reverse ? a : c);
      if (copyAlpha) {
        // Alpha is converted in depth but never passes through the gamma table.
        WriteSample<OutBits>(target, o + 3, ConvertComponent<InBits, OutBits, false>(
                                                s, PixelSample<InBits, Swapped, Planar>(src, j, 3, inStride)));
      }
    });
  }
};

template <int InBits, bool Swapped, int OutBits, bool Gamma, bool Reverse>
struct GreyRow : PlanarRow<GreyRow<InBits, Swapped, OutBits, Gamma, Reverse>> {
  template <bool Planar>
  static void Run(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                  std::uint8_t* target) {
    const bool sourceAlpha = s.sourceOptions & kColorHasAlpha;
    // Grey keeps one sample, plus alpha as the second sample when both sides carry it.
    const bool copyAlpha = sourceAlpha && (s.targetOptions & kColorHasAlpha);
    const std::size_t inStride = sourceAlpha ? 2 : 1;
    const std::size_t outStride = (s.targetOptions & kColorHasAlpha) ? 2 : 1;
    ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
      const std::size_t o = i * outStride;
      WriteSample<OutBits>(target, o, ConvertComponent<InBits, OutBits, Gamma>(
                                          s, PixelSample<InBits, Swapped, Planar>(src, j, 0, inStride)));
      if (copyAlpha) {
        WriteSample<OutBits>(target, o + 1, ConvertComponent<InBits, OutBits, false>(
                                                s, PixelSample<InBits, Swapped, Planar>(src, j, 1, inStride)));
      }
    });
  }
};

inline unsigned Clamp255(int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); }

// Ink values (0 no ink, full scale full ink) to red, green, blue.
template <int InBits, bool Swapped, int OutBits, bool Gamma, bool Reverse>
struct CmykRow : PlanarRow<CmykRow<InBits, Swapped, OutBits, Gamma, Reverse>> {
  // For 8-bit inks the channel is 255 - x - k + x*k/255, clamped, which is (255 - x)(255 - k)/255
  // up to rounding. x = k = 128 gives 64 - 256 + 255 = 63, and x = k = 0 gives 255.
  static unsigned Channel(unsigned x, unsigned k) {
    if constexpr (InBits == 8) {
      const unsigned v = Clamp255(static_cast<int>(x * k / 255) - static_cast<int>(x) - static_cast<int>(k) + 255);
      return OutBits == 8 ? v : v * 65535u / 255u;
    } else if constexpr (OutBits == 8) {
      // From 16 to 8 bits, h is the combined ink x + k - x*k/65535 scaled to 0-255, and the
      // channel is 255 - h.
      const unsigned g = x * k / 65535u;
      const unsigned h = (x + k - g) * 255u / 65535u;
      return Clamp255(255 - static_cast<int>(h));
    } else {
      // From 16 to 16 bits, unsigned arithmetic and the 16-bit cast yield 65535 - x - k +
      // x*k/65535 modulo 65536.
      return static_cast<std::uint16_t>(x * k / 65535u - x - k - 1);
    }
  }
  template <bool Planar>
  static void Run(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                  std::uint8_t* target) {
    // Planar CMYK needs four planes; with fewer, the row is left unwritten.
    if (Planar && src.count < 4) return;
    const std::size_t outStride = (s.targetOptions & kColorHasAlpha) ? 4 : 3;
    ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
      // The source always has four samples per pixel, with K fourth. With a target stride of 4,
      // the fourth target sample is never written.
      const unsigned k = PixelSample<InBits, Swapped, Planar>(src, j, 3, 4);
      const unsigned r = Channel(PixelSample<InBits, Swapped, Planar>(src, j, 0, 4), k);
      const unsigned g = Channel(PixelSample<InBits, Swapped, Planar>(src, j, 1, 4), k);
      const unsigned b = Channel(PixelSample<InBits, Swapped, Planar>(src, j, 2, 4), k);
      const std::size_t o = i * outStride;
      WriteSample<OutBits>(target, o + 0, Reverse ? b : r);
      WriteSample<OutBits>(target, o + 1, g);
      WriteSample<OutBits>(target, o + 2, Reverse ? r : b);
    });
  }
};

// Reads one sample and reduces 16-bit input to 8 bits, so the L*a*b* and YCC arithmetic works on
// bytes at any source depth.
template <int InBits, bool Swapped>
inline unsigned Sample8(const ColorSources& src, std::size_t j, std::size_t channel, std::size_t stride,
                        bool planar) {
  const unsigned v = planar ? PixelSample<InBits, Swapped, true>(src, j, channel, stride)
                            : PixelSample<InBits, Swapped, false>(src, j, channel, stride);
  return InBits == 8 ? v : Sample16To8(v);
}

template <int OutBits>
inline void WriteRgb(std::uint8_t* target, std::size_t o, unsigned r, unsigned g, unsigned b, bool reverse) {
  // Widening to 16 bits multiplies each byte by 257.
  auto widen = [](unsigned v) { return OutBits == 8 ? v : v * 65535u / 255u; };
  WriteSample<OutBits>(target, o + 0, widen(reverse ? b : r));
  WriteSample<OutBits>(target, o + 1, widen(g));
  WriteSample<OutBits>(target, o + 2, widen(reverse ? r : b));
}

// CIE L*a*b* (D65-relative XYZ) to red, green, blue; 16-bit samples are
// reduced to 8 bits first.
template <int InBits, bool Swapped, int OutBits, bool Gamma, bool Reverse>
struct LabRow {
  // Maps a linear 0-1 component to a rounded byte clamped to 0-255.
  static unsigned ToByte(double v) { return Clamp255(RoundHalfEven(v * 255.0)); }
  static void Convert(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                      std::uint8_t* target) {
    // Planar input needs at least three planes; with fewer, nothing is written.
    if (src.planar() && src.count < 3) return;
    const bool lFull = s.sourceOptions & kColorLabL255;
    const bool abOffset = s.sourceOptions & kColorLabABOffset;
    // The interleaved stride is the source sample count, at least 3, so a fourth sample is
    // skipped.
    const std::size_t inStride = std::max(3, s.sourceSamples);
    const std::size_t outStride = (s.targetOptions & kColorHasAlpha) ? 4 : 3;
    const bool planar = src.planar();
    ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
      const unsigned l8 = Sample8<InBits, Swapped>(src, j, 0, inStride, planar);
      const unsigned a8 = Sample8<InBits, Swapped>(src, j, 1, inStride, planar);
      const unsigned b8 = Sample8<InBits, Swapped>(src, j, 2, inStride, planar);
      // L* is brought to 0-100; with kColorLabL255, 255 / 2.55 gives 100. a* and b* are either
      // unsigned with an offset of 128 or read as signed bytes, so 0x80 means 0 in the first case
      // and -128 in the second.
      const double l = lFull ? l8 / 2.55 : l8;
      const double a = abOffset ? static_cast<int>(a8) - 128 : static_cast<std::int8_t>(a8);
      const double b = abOffset ? static_cast<int>(b8) - 128 : static_cast<std::int8_t>(b8);
      double x, y, z;
      // Below this L* the inverse is linear in L*; above it, f = (L* + 16) / 116 is cubed. L* =
      // 100 with a* = b* = 0 gives x = y = z = 1.
      if (l < 7.9996) {
        y = l / 903.3;
        x = y + a / 3893.5;
        z = y - b / 1557.4;
      } else {
        const double f = (l + 16) / 116;
        const double fx = f + a / 500, fz = f - b / 200;
        x = fx * fx * fx;
        y = f * f * f;
        z = fz * fz * fz;
      }
      // A fixed matrix turns XYZ into linear RGB. For x = y = z = 1 it gives about 0.999, 1.0 and
      // 1.0, which become bytes 255, 255 and 255.
      WriteRgb<OutBits>(target, i * outStride, ToByte(2.998 * x - 1.458 * y - 0.541 * z),
                        ToByte(-0.952 * x + 1.893 * y + 0.059 * z), ToByte(0.099 * x - 0.198 * y + 1.099 * z),
                        Reverse);
    });
  }
};

// YCbCr and PhotoYCC through the chroma tables; 16-bit samples are reduced to 8 bits first.
template <int InBits, bool Swapped, int OutBits, bool Gamma, bool Reverse>
struct YccRow {
  static void Convert(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                      std::uint8_t* target) {
    if (src.planar() && src.count < 3) return;
    const std::size_t inStride = std::max(3, s.sourceSamples);
    const std::size_t outStride = (s.targetOptions & kColorHasAlpha) ? 4 : 3;
    const bool planar = src.planar();
    ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
      // Y is added directly, and the tables hold the chroma offsets, so YCbCr with Cb = Cr = 128
      // gives grey Y, Y, Y. Each sum is clamped to 0-255.
      const int y = static_cast<int>(Sample8<InBits, Swapped>(src, j, 0, inStride, planar));
      const unsigned cb = Sample8<InBits, Swapped>(src, j, 1, inStride, planar);
      const unsigned cr = Sample8<InBits, Swapped>(src, j, 2, inStride, planar);
      WriteRgb<OutBits>(target, i * outStride, Clamp255(y + s.crToRed[cr]),
                        Clamp255(y + s.cbToGreen[cb] + s.crToGreen[cr]), Clamp255(y + s.cbToBlue[cb]), Reverse);
    });
  }
};

// Packed values of `bits` bits, most significant bits first.
inline unsigned ReadPacked(const std::uint8_t* row, std::size_t index, int bits, bool swapped) {
  // 16-bit values are whole samples. Other depths read a 16-bit window that starts at the value's
  // byte, and take the next byte only when the value crosses a byte boundary.
  if (bits == 16) return swapped ? ReadSample<16, true>(row, index) : ReadSample<16, false>(row, index);
  const std::size_t bit = index * static_cast<std::size_t>(bits);
  const std::size_t byte = bit / 8;
  const int offset = static_cast<int>(bit % 8);
  unsigned window = static_cast<unsigned>(row[byte]) << 8;
  if (offset + bits > 8) window |= row[byte + 1];
  // With bits = 3, index 2 starts at bit 6 of byte 0 and crosses into byte 1. The window is
  // shifted right by 16 - 6 - 3 = 7 and masked to 3 bits.
  return (window >> (16 - offset - bits)) & ((1u << bits) - 1);
}

inline void WritePacked(std::uint8_t* row, std::size_t index, int bits, unsigned value) {
  if (bits == 16) {
    WriteSample<16>(row, index, value);
    return;
  }
  const std::size_t bit = index * static_cast<std::size_t>(bits);
  const std::size_t byte = bit / 8;
  const int offset = static_cast<int>(bit % 8);
  // The field sits in a 16-bit window over bytes byte and byte + 1. The high half of the mask
  // clears and sets bits in the first byte, and the low half, through the 8-bit cast, does so in
  // the second, so neighbouring values stay intact.
  const int shift = 16 - offset - bits;
  const unsigned fieldMask = ((1u << bits) - 1) << shift;
  const unsigned field = (value << shift) & fieldMask;
  row[byte] = static_cast<std::uint8_t>((row[byte] & ~(fieldMask >> 8)) | (field >> 8));
  if (offset + bits > 8) {
    row[byte + 1] = static_cast<std::uint8_t>((row[byte + 1] & ~fieldMask) | field);
  }
}

// Only depths up to 8, which are handled as bit fields, and 16 can be repacked.
bool PackedDepth(int bits) { return bits <= 8 || bits == 16; }

void IndexRepackRow(const State& s, const ColorSources& src, std::uint8_t mask, std::size_t count,
                    std::uint8_t* target) {
  const int b = s.sourceBits, t = s.targetBits;
  // For other depths the target is left untouched.
  if (!PackedDepth(b) || !PackedDepth(t)) return;
  const bool swapped = s.sourceOptions & kColorByteSwapped;
  const std::uint8_t* in = src.planes[0];
  // With the same depth, every pixel selected and no byte swap, the row is copied as it is: (count
  // * bits + 7) / 8 bytes, so 10 pixels of 4 bits copy 5 bytes.
  if (b == t && mask == kAllPixels && !(b == 16 && swapped)) {
    std::memcpy(target, in, (count * static_cast<std::size_t>(b) + 7) / 8);
    return;
  }
  const unsigned inMax = (1u << b) - 1, outMax = (1u << t) - 1;
  ForSelectedPixels(mask, count, [&](std::size_t i, std::size_t j) {
    unsigned v = ReadPacked(in, j, b, swapped);
    // Values are rescaled linearly and truncated. 4-bit 15 becomes 8-bit 255, while from 8 bits to
    // 1 bit only 255 maps to 1.
    if (b != t) v = v * outMax / inMax;
    WritePacked(target, i, t, v);
  });
}

template <template <int, bool, int, bool, bool> class Row, bool Reverse>
RowConverter ByDepth(const State& s) {
  // Byte swapping matters only for 16-bit input and the gamma table only for 8-bit output, so only
  // those combinations are instantiated.
  const bool swapped = s.sourceOptions & kColorByteSwapped;
  const bool gamma = s.targetOptions & kColorApplyGamma;
  const int in = s.sourceBits, out = s.targetBits;
  if (in == 8 && out == 8) {
    return gamma ? Row<8, false, 8, true, Reverse>::Convert : Row<8, false, 8, false, Reverse>::Convert;
  }
  if (in == 16 && out == 8) {
    if (swapped) return gamma ? Row<16, true, 8, true, Reverse>::Convert : Row<16, true, 8, false, Reverse>::Convert;
    return gamma ? Row<16, false, 8, true, Reverse>::Convert : Row<16, false, 8, false, Reverse>::Convert;
  }
  if (in == 16 && out == 16) {
    return swapped ? Row<16, true, 16, false, Reverse>::Convert : Row<16, false, 16, false, Reverse>::Convert;
  }
  if (in == 8 && out == 16) return Row<8, false, 16, false, Reverse>::Convert;
  return NoWrite;
}

bool IsRgb(ColorScheme c) { return c == ColorScheme::kRGB || c == ColorScheme::kRGBAlpha; }
bool IsBgr(ColorScheme c) { return c == ColorScheme::kBGR || c == ColorScheme::kBGRAlpha; }
bool Depth8Or16(int bits) { return bits == 8 || bits == 16; }

// Fills the tables with rounded chroma contributions for 8-bit Cb and Cr. kr is 1.402 and kb is
// 1.772, and the green factors, about 0.714 and 0.344, are negated. With offset 128, Cr = 255 adds
// round(1.402 * 127) = 178 to red.
void BuildChromaTables(State& s, int crOffset, int cbOffset) {
  const double wr = 0.299, wg = 0.587, wb = 0.114;
  const double kr = 2 - 2 * wr, kb = 2 - 2 * wb;
  const double gr = wr * kr / wg, gb = wb * kb / wg;
  for (int i = 0; i < 256; ++i) {
    s.crToRed[i] = RoundHalfEven(kr * (i - crOffset));
    s.cbToBlue[i] = RoundHalfEven(kb * (i - cbOffset));
    s.crToGreen[i] = -RoundHalfEven(gr * (i - crOffset));
    s.cbToGreen[i] = -RoundHalfEven(gb * (i - cbOffset));
  }
}

}  // namespace

bool SchemeHasAlpha(ColorScheme scheme) {
  return scheme == ColorScheme::kGreyAlpha || scheme == ColorScheme::kRGBAlpha ||
         scheme == ColorScheme::kBGRAlpha;
}

// Selection writes the chroma tables into the state, which is why the state is not const here.
RowConverter ChooseRowConverter(State& s) {
  const ColorScheme target = s.targetScheme;
  const bool rgbOrBgr = target == ColorScheme::kRGB || target == ColorScheme::kBGR;
  const bool toBgr = IsBgr(target);
  switch (s.sourceScheme) {
    case ColorScheme::kIndexed:
      return IndexRepackRow;
    case ColorScheme::kGrey:
      // Grey with no 16-bit side is repacked as bit fields, the same way as an indexed row.
      if (s.sourceBits != 16 && s.targetBits != 16) return IndexRepackRow;
      if (Depth8Or16(s.sourceBits) && Depth8Or16(s.targetBits)) return ByDepth<GreyRow, false>(s);
      return nullptr;
    case ColorScheme::kGreyAlpha:
      if (Depth8Or16(s.sourceBits) && Depth8Or16(s.targetBits)) return ByDepth<GreyRow, false>(s);
      return nullptr;
    case ColorScheme::kRGB:
    case ColorScheme::kRGBAlpha:
      if (IsRgb(target)) return ByDepth<ChannelRow, false>(s);
      if (IsBgr(target)) return ByDepth<ChannelRow, true>(s);
      return nullptr;
    case ColorScheme::kBGR:
    case ColorScheme::kBGRAlpha:
      if (IsRgb(target)) return ByDepth<ChannelRow, true>(s);
      if (IsBgr(target)) return ByDepth<ChannelRow, false>(s);
      return nullptr;
    case ColorScheme::kCMYK:
      // CMYK accepts targets with or without alpha, while L*a*b* and YCC accept only the
      // three-sample RGB and BGR targets.
      if (IsRgb(target) || IsBgr(target)) return toBgr ? ByDepth<CmykRow, true>(s) : ByDepth<CmykRow, false>(s);
      return nullptr;
    case ColorScheme::kCIELab:
      if (rgbOrBgr) return toBgr ? ByDepth<LabRow, true>(s) : ByDepth<LabRow, false>(s);
      return nullptr;
    case ColorScheme::kYCbCr:
    case ColorScheme::kPhotoYCC:
      if (!rgbOrBgr) return nullptr;
      if (s.sourceScheme == ColorScheme::kYCbCr) {
        // PhotoYCC is built with chroma offsets 137 and 156 in place of 128.
        BuildChromaTables(s, 128, 128);
      } else {
        BuildChromaTables(s, 137, 156);
      }
      return toBgr ? ByDepth<YccRow, true>(s) : ByDepth<YccRow, false>(s);
    default:
      return nullptr;
  }
}

}  // namespace orvane
