/*
 * Reads Photo CD image packs. The header check finds the signature at 2 KiB and the rotation byte,
 * and makes sure the file is long enough for the base resolution. The reader converts one of three
 * fixed-size resolutions into 24-bit blue, green, red rows. Each resolution is stored as pairs of
 * luma rows followed by two half-width chroma rows. The result is then turned upright using the
 * orientation value from the header.
 */
#include "imaging/codec/pcd_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/codec/codec_file.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

constexpr std::size_t kSignatureOffset = 0x800;
constexpr std::size_t kRotationOffset = 0xE02;
constexpr char kSignature[] = "PCD_IPI";

struct Resolution {
  std::size_t offset;
  std::int32_t width, height;
};
// Byte offsets where each resolution starts; each ends before the next begins.
constexpr std::array<Resolution, 3> kResolutions{{{0x2000, 192, 128}, {0xB800, 384, 256}, {0x30000, 768, 512}}};

std::size_t ResolutionBytes(const Resolution& r) {
  // Two luma rows then one row each of the two half-width chroma channels.
  return static_cast<std::size_t>(r.height / 2) * (2 * r.width + r.width);
}

// The stored quarter turn: 0 none, 1 anticlockwise, 2 half, 3 clockwise.
int OrientationOf(std::uint8_t rotation) {
  // The stored turn is mapped to an EXIF orientation value for ShownSize and ApplyOrientation.
  switch (rotation & 3) {
    case 1: return 8;
    case 2: return 3;
    case 3: return 6;
    default: return 1;
  }
}

// Rounds to nearest and clamps into 0..255.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }

}  // namespace

Result<PcdInfo, ImagingError> ParsePcdHeader(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  if (head.size() < kPcdHeadBytes ||
      std::memcmp(head.data() + kSignatureOffset, kSignature, sizeof kSignature - 1) != 0) {
    return Fail(ImagingError::kUnknownFormat);
  }
  const Resolution& base = kResolutions[kPcdBaseResolution];
  // Only the base is checked, but the smaller resolutions end earlier (0x2000 + 36,864 = 0xB000,
  // 0xB800 + 147,456 = 0x2F800), so it covers them too.
  if (fileSize < base.offset + ResolutionBytes(base)) return Fail(ImagingError::kTooShort);
  PcdInfo info;
  info.orientation = OrientationOf(head[kRotationOffset]);
  const PictureSize shown = ShownSize(base.width, base.height, info.orientation);
  info.width = shown.width;
  info.height = shown.height;
  return info;
}

Result<PackedDib, ImagingError> rdpcdstreamdib(std::span<const std::uint8_t> bytes, int resolution) {
  auto info = ParsePcdHeader(bytes, bytes.size());
  if (!info) return Fail(info.error());
  if (resolution < 0 || resolution > kPcdBaseResolution) return Fail(ImagingError::kUnsupported);
  const Resolution& r = kResolutions[static_cast<std::size_t>(resolution)];
  PackedDib dib = NewDib({}, r.width, r.height, 24);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);

  const std::uint8_t* pair = bytes.data() + r.offset;
  const auto w = static_cast<std::size_t>(r.width);
  for (std::int32_t y = 0; y < r.height; y += 2, pair += 3 * w) {
    // Each chroma byte serves two columns (x / 2) on both luma rows of the pair.
    const std::uint8_t* c1 = pair + 2 * w;  // blue difference
    const std::uint8_t* c2 = c1 + w / 2;    // red difference
    for (int line = 0; line < 2; ++line) {
      const std::uint8_t* luma = pair + static_cast<std::size_t>(line) * w;
      std::uint8_t* out = dib.row(y + line);
      for (std::size_t x = 0; x < w; ++x, out += 3) {
        // PhotoYCC to RGB: luma is stored scaled to leave room above white.
        const double l = 1.3584 * luma[x];
        const double cb = 2.2179 * (c1[x / 2] - 156.0);
        const double cr = 1.8215 * (c2[x / 2] - 137.0);
        out[2] = Clamp(l + cr);
        out[1] = Clamp(l - 0.194 * cb - 0.509 * cr);
        out[0] = Clamp(l + cb);
      }
    }
  }
  // Decoding runs in stored order; the turn is applied once at the end.
  return ApplyOrientation(std::move(dib), info->orientation);
}

Result<PackedDib, ImagingError> readpcdfiledib(const std::string& path, int resolution, const ImageLimits& limits) {
  // Short and oversized files are refused here, before the header is checked.
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return rdpcdstreamdib(*bytes, resolution);
}

}  // namespace orvane
