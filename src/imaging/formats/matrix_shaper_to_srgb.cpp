#include "imaging/formats/matrix_shaper_to_srgb.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {
namespace {

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

using Matrix = std::array<std::array<double, 3>, 3>;

// Cameras and phones tag most pictures with sRGB itself; converting those
// would only cost time.
bool NamedSrgb(cmsHPROFILE profile) {
  std::array<char, 128> text{};
  const cmsUInt32Number n =
      cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), text.size());
  if (n == 0) return false;
  return std::string_view(text.data()).find("sRGB") != std::string_view::npos;
}

// Red, green and blue to PCS XYZ: the colorants are the matrix's columns.
bool ReadColorants(cmsHPROFILE profile, Matrix* toXyz) {
  const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
  for (int c = 0; c < 3; ++c) {
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tags[c]));
    if (!xyz) return false;
    (*toXyz)[0][c] = xyz->X;
    (*toXyz)[1][c] = xyz->Y;
    (*toXyz)[2][c] = xyz->Z;
  }
  return true;
}

bool Invert(const Matrix& m, Matrix* inverse) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return false;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The cofactor of (c, r), transposed into place.
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      (*inverse)[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
    }
  }
  return true;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) product[r][c] += a[r][k] * b[k][c];
  return product;
}

double SrgbEncoded(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Linear light to sRGB bytes: the same for every profile, so made once.
const std::uint8_t* SrgbEncodeTable() {
  static const auto table = [] {
    constexpr std::int32_t top = MatrixShaperToSrgb::kLinearTop;
    std::array<std::uint8_t, top + 1> encode{};
    for (std::int32_t i = 0; i <= top; ++i)
      encode[i] = static_cast<std::uint8_t>(std::lround(255.0 * SrgbEncoded(double(i) / top)));
    return encode;
  }();
  return table.data();
}

}  // namespace

std::unique_ptr<const MatrixShaperToSrgb> MatrixShaperToSrgb::FromProfile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 128) return nullptr;
  Profile source(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData || NamedSrgb(source.get())) return nullptr;
  // Cameras and phones tag matrix-and-curves profiles; a table-based one
  // can be made to keep lcms2 busy for many seconds.
  if (!cmsIsMatrixShaper(source.get())) return nullptr;
  Profile srgb(cmsCreate_sRGBProfile());
  Matrix sourceToXyz{}, srgbToXyz{}, xyzToSrgb{};
  if (!srgb || !ReadColorants(source.get(), &sourceToXyz) || !ReadColorants(srgb.get(), &srgbToXyz) ||
      !Invert(srgbToXyz, &xyzToSrgb))
    return nullptr;
  const Matrix toSrgb = Multiply(xyzToSrgb, sourceToXyz);

  const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  std::unique_ptr<MatrixShaperToSrgb> conversion(new MatrixShaperToSrgb);
  for (int input = 0; input < 3; ++input) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(source.get(), curveTags[input]));
    if (!curve) return nullptr;
    // Pixels are stored blue first.
    auto& table = conversion->fromBgr_[2 - input];
    for (int v = 0; v < 256; ++v) {
      const double linear = cmsEvalToneCurveFloat(curve, static_cast<cmsFloat32Number>(v / 255.0));
      std::array<std::int32_t, 3> shares{};
      for (int output = 0; output < 3; ++output) {
        const double share = toSrgb[output][input] * linear * kLinearTop;
        // Real profiles stay within a few times white; anything beyond is a
        // damaged one (and would overflow the sums).
        if (!(std::abs(share) <= 8.0 * kLinearTop)) return nullptr;
        shares[output] = static_cast<std::int32_t>(std::lround(share));
      }
      table[v] = {shares[2], shares[1], shares[0], 0};
    }
  }
  return conversion;
}

void MatrixShaperToSrgb::ConvertRows(std::uint8_t* firstRow, std::ptrdiff_t rowStep, std::int32_t width,
                                     std::int32_t count) const {
  const Contribution* blue = fromBgr_[0].data();
  const Contribution* green = fromBgr_[1].data();
  const Contribution* red = fromBgr_[2].data();
  const std::uint8_t* encode = SrgbEncodeTable();
#if defined(__SSE2__)
  // The three sums in one register; packing to 16 bits saturates, so the
  // clamp is two 16-bit instructions.
  const __m128i low = _mm_setzero_si128(), high = _mm_set1_epi16(kLinearTop);
  const auto load = [](const Contribution& c) { return _mm_load_si128(reinterpret_cast<const __m128i*>(&c)); };
  for (std::int32_t y = 0; y < count; ++y) {
    std::uint8_t* pixel = firstRow + y * rowStep;
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      const __m128i sum =
          _mm_add_epi32(_mm_add_epi32(load(blue[pixel[0]]), load(green[pixel[1]])), load(red[pixel[2]]));
      const __m128i linear = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(sum, sum), low), high);
      const std::uint8_t newBlue = encode[_mm_extract_epi16(linear, 0)];
      const std::uint8_t newGreen = encode[_mm_extract_epi16(linear, 1)];
      const std::uint8_t newRed = encode[_mm_extract_epi16(linear, 2)];
      pixel[0] = newBlue;
      pixel[1] = newGreen;
      pixel[2] = newRed;
    }
  }
#else
  const auto encoded = [encode](std::int32_t linear) { return encode[std::clamp(linear, 0, kLinearTop)]; };
  for (std::int32_t y = 0; y < count; ++y) {
    std::uint8_t* pixel = firstRow + y * rowStep;
    for (std::int32_t x = 0; x < width; ++x, pixel += 3) {
      // Everything is read before the first byte is written: a byte store may
      // alias the tables, and the compiler would read them all again.
      const Contribution b = blue[pixel[0]], g = green[pixel[1]], r = red[pixel[2]];
      const std::uint8_t newBlue = encoded(b.toBlue + g.toBlue + r.toBlue);
      const std::uint8_t newGreen = encoded(b.toGreen + g.toGreen + r.toGreen);
      const std::uint8_t newRed = encoded(b.toRed + g.toRed + r.toRed);
      pixel[0] = newBlue;
      pixel[1] = newGreen;
      pixel[2] = newRed;
    }
  }
#endif
}

}  // namespace orvane
