/*
 * Fixed-point weighted sums of bytes for separable filtering: BlendRows mixes several rows byte by
 * byte, BlendPixels mixes neighbouring 3-byte pixels of one row. Both sum in 32 bits scaled by
 * kFilterOne and finish as FilteredByte does, so the SSE2 path and the scalar loop give the same
 * bytes.
 */
#include "imaging/processing/row_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {

void BlendRows(std::span<const std::uint8_t* const> rows, std::span<const std::int32_t> weights, std::size_t bytes,
               std::uint8_t* out) {
  const std::size_t taps = rows.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Two rows at a time: their bytes interleaved as 16-bit pairs meet a pair
  // of weights in one multiply-add, giving 32-bit sums without overflow.
  const __m128i zero = _mm_setzero_si128();
  // Sums start at half of kFilterOne so the final shift rounds to nearest, matching FilteredByte.
  const __m128i half = _mm_set1_epi32(kFilterOne / 2);
  // Sixteen bytes per step; whatever remains goes to the scalar loop below.
  for (; i + 16 <= bytes; i += 16) {
    __m128i sum0 = half, sum1 = half, sum2 = half, sum3 = half;
    for (std::size_t t = 0; t < taps; t += 2) {
      const bool pair = t + 1 < taps;
      // With an odd number of taps the last row is paired with a zero weight and zero bytes,
      // adding nothing.
      const auto upper = static_cast<std::uint16_t>(pair ? weights[t + 1] : 0);
      // Weight t in the low half and t+1 in the high half, matching the a-then-b interleave; each
      // weight must fit in signed 16 bits.
      const __m128i w = _mm_set1_epi32(
          static_cast<int>(static_cast<std::uint32_t>(upper) << 16 | static_cast<std::uint16_t>(weights[t])));
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i));
      const __m128i b = pair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t + 1] + i)) : zero;
      const __m128i aLow = _mm_unpacklo_epi8(a, zero), aHigh = _mm_unpackhi_epi8(a, zero);
      const __m128i bLow = _mm_unpacklo_epi8(b, zero), bHigh = _mm_unpackhi_epi8(b, zero);
      sum0 = _mm_add_epi32(sum0, _mm_madd_epi16(_mm_unpacklo_epi16(aLow, bLow), w));
      sum1 = _mm_add_epi32(sum1, _mm_madd_epi16(_mm_unpackhi_epi16(aLow, bLow), w));
      sum2 = _mm_add_epi32(sum2, _mm_madd_epi16(_mm_unpacklo_epi16(aHigh, bHigh), w));
      sum3 = _mm_add_epi32(sum3, _mm_madd_epi16(_mm_unpackhi_epi16(aHigh, bHigh), w));
    }
    // The arithmetic shift keeps negative sums negative; the signed pack and then the unsigned
    // pack clamp to 0..255 as FilteredByte does.
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(sum0, kFilterBits), _mm_srai_epi32(sum1, kFilterBits));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(sum2, kFilterBits), _mm_srai_epi32(sum3, kFilterBits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  // The tail after the vector blocks, or every byte when SSE2 is absent.
  for (; i < bytes; ++i) {
    std::int32_t sum = 0;
    for (std::size_t t = 0; t < taps; ++t) sum += weights[t] * rows[t][i];
    out[i] = FilteredByte(sum);
  }
}

// Reads three bytes per weight from `first` on, so the caller must keep all taps inside the row.
void BlendPixels(const std::uint8_t* first, std::span<const std::int32_t> weights, std::uint8_t* out) {
  std::int32_t b = 0, g = 0, r = 0;
  for (const std::int32_t w : weights) {
    b += w * first[0];
    g += w * first[1];
    r += w * first[2];
    first += 3;
  }
  out[0] = FilteredByte(b);
  out[1] = FilteredByte(g);
  out[2] = FilteredByte(r);
}

}  // namespace orvane
