/*
 * Decodes the composite picture of a PSD stream. ReadImageProperties reads the 26-byte header,
 * maps the colour mode to a colour scheme and skips three length-prefixed sections to the
 * compression word. LoadFromStream runs it, refuses sizes and layouts it cannot show, and sets up
 * the colour converter through SetUpColorManager. It then rewinds to just after the header for the
 * colour data and, for PackBits, the per-row byte counts. Only after DataCoversPicture has weighed
 * the stored bytes against the claimed size does it allocate, build the palette, narrow float
 * samples and pass on to ReadPlanar or ReadIndexedOrGrey; a failed read clears the bitmap.
 */
#include "imaging/decoders/image_psd.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/huge_pages.h"

#include "common/checked_math.h"
#include "imaging/claimed_size.h"
#include "imaging/decoders/packbits_decoder.h"

namespace orvane {
namespace {

// Signature 4, version 2, reserved 6, channels 2, height 4, width 4, depth 2 and mode 2 make 26
// bytes.
constexpr std::size_t kHeaderSize = 26;

enum PsdMode : std::uint16_t {
  kBitmapMode = 0,
  kGreyscaleMode = 1,
  kIndexedMode = 2,
  kRgbMode = 3,
  kCmykMode = 4,
  kMultichannelMode = 7,
  kDuotoneMode = 8,
  kLabMode = 9,
};

// "8BPS" in any letter case, followed by the version bytes 0 and 1.
bool IsPsdSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 6 && std::toupper(bytes[0]) == '8' && std::toupper(bytes[1]) == 'B' &&
         std::toupper(bytes[2]) == 'P' && std::toupper(bytes[3]) == 'S' && bytes[4] == 0 && bytes[5] == 1;
}

// These schemes are read as separate channel planes through the converter; grey and indexed are
// read row by row from the first channel.
bool IsPlanar(ColorScheme scheme) {
  return scheme == ColorScheme::kRGB || scheme == ColorScheme::kRGBAlpha || scheme == ColorScheme::kCMYK ||
         scheme == ColorScheme::kCIELab;
}

// Planes the conversion reads: three for RGB and L*a*b*, four with alpha or for CMYK.
std::size_t PlanesUsed(ColorScheme scheme) {
  return scheme == ColorScheme::kRGBAlpha || scheme == ColorScheme::kCMYK ? 4 : 3;
}

template <typename ColorResult>
Status<ImageGraphicError> ColorStatus(const ColorResult& status) {
  if (status) return {};
  return Fail(ImageGraphicError::kColorConversion);
}

// Big-endian floats to big-endian 16-bit samples, clamped to 0..1.
std::vector<std::uint8_t> NarrowFloatSamples(std::span<const std::uint8_t> bytes) {
  // Two output bytes for each whole four input bytes; a trailing partial float is dropped.
  std::vector<std::uint8_t> out(bytes.size() / 4 * 2);
  for (std::size_t i = 0, o = 0; o < out.size(); i += 4, o += 2) {
    const std::uint32_t bits = std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                               std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3];
    float value = 0;
    // The big-endian bytes are assembled into a word first, then copied bit for bit into the
    // float.
    std::memcpy(&value, &bits, sizeof value);
    // Not-a-number compares false and ends as 0.
    const float clamped = value >= 1.0f ? 1.0f : value > 0.0f ? value : 0.0f;
    // Whole 8-bit levels times 257, so either narrowing of the 16-bit sample rounds alike.
    const auto word = static_cast<std::uint16_t>(static_cast<unsigned>(clamped * 255.0f + 0.5f) * 257);
    // E.g. 0.5: 0.5 * 255 + 0.5 = 128, times 257 is 32896, stored as 0x80 0x80.
    out[o] = static_cast<std::uint8_t>(word >> 8);
    out[o + 1] = static_cast<std::uint8_t>(word);
  }
  return out;
}

}  // namespace

bool PsdDecoder::CanLoadStream(ByteReader& stream) {
  // Needs more than the header, and the signature in its first 6 bytes.
  if (stream.remaining() <= kHeaderSize) return false;
  return IsPsdSignature(stream.rest().first(6));
}

const ImageGraphicClass& PsdDecoder::Class() {
  static const ImageGraphicClass graphicClass{
      "PsdDecoder", &PsdDecoder::CanLoadStream, []() -> std::unique_ptr<DecodedPicture> { return std::make_unique<PsdDecoder>(); }};
  return graphicClass;
}

bool PsdDecoder::ReadImageProperties(ByteReader& stream, int imageIndex) {
  DecodedPicture::ReadImageProperties(stream, imageIndex);
  // Reading the signature moves past it and the version bytes.
  if (!IsPsdSignature(stream.bytes(6))) return false;
  stream.skip(6);  // reserved
  ImageProperties p;
  p.options = kPropertyBigEndian;
  p.channels = stream.u16be();
  p.height = stream.u32be();
  p.width = stream.u32be();
  const std::uint16_t depth = stream.u16be();
  const std::uint16_t mode = stream.u16be();
  // Values are clamped to fit their byte fields, and samplesPerPixel stops at 4 however many
  // channels follow.
  p.bitsPerSample = static_cast<std::uint8_t>(std::min<std::uint16_t>(depth, 255));
  p.samplesPerPixel = static_cast<std::uint8_t>(std::min<std::uint16_t>(p.channels, 4));
  p.bitsPerPixel = static_cast<std::uint8_t>(std::min(p.samplesPerPixel * p.bitsPerSample, 255));
  switch (mode) {
    case kBitmapMode:
      p.colorScheme = ColorScheme::kGrey;
      p.options |= kPropertyMinIsWhite;
      break;
    case kGreyscaleMode:
    case kDuotoneMode:
      p.colorScheme = ColorScheme::kGrey;
      break;
    case kIndexedMode:
      p.colorScheme = ColorScheme::kIndexed;
      break;
    case kRgbMode:
    case kMultichannelMode:
      // Any channel count other than 3 counts as having alpha; too few channels are refused later
      // by the plane check in LoadFromStream.
      p.colorScheme = p.channels == 3 ? ColorScheme::kRGB : ColorScheme::kRGBAlpha;
      break;
    case kCmykMode:
      p.colorScheme = ColorScheme::kCMYK;
      break;
    case kLabMode:
      p.colorScheme = ColorScheme::kCIELab;
      break;
    default:
      break;
  }
  // Each of the three sections after the header is a 32-bit length followed by that many bytes.
  for (int section = 0; section < 3; ++section) stream.skip(stream.u32be());
  // Only the value 1 means PackBits; every other value is read as raw samples.
  p.compression = stream.u16be() == 1 ? kCompressionPackBits : kCompressionNone;
  if (!stream.ok()) return false;
  properties_ = p;
  return true;
}

Status<ImageGraphicError> PsdDecoder::SetUpColorManager() {
  const ImageProperties& p = properties_;
  ColorConverter& cm = colorManager_;
  // PSD samples are big-endian, hence the byte-swapped source.
  std::uint8_t sourceOptions = kColorByteSwapped;
  int sourceSamples = p.samplesPerPixel;
  int targetSamples = p.samplesPerPixel;
  ColorScheme target = p.colorScheme;
  switch (p.colorScheme) {
    case ColorScheme::kGrey:
    case ColorScheme::kIndexed:
      // Rows come from the first channel only; alpha or spot channels follow it.
      sourceSamples = targetSamples = 1;
      break;
    case ColorScheme::kRGB: target = ColorScheme::kBGR; break;
    case ColorScheme::kRGBAlpha: target = ColorScheme::kBGRAlpha; break;
    case ColorScheme::kCMYK:
      target = ColorScheme::kBGR;
      // CMYK, like L*a*b* below, becomes three-sample BGR.
      targetSamples = 3;
      break;
    case ColorScheme::kCIELab:
      // Only L*, a* and b* are converted, whatever channels follow.
      target = ColorScheme::kBGR;
      targetSamples = 3;
      sourceOptions |= kColorLabL255 | kColorLabABOffset;
      break;
    default: break;
  }
  if (auto s = cm.SetSourceBitsPerSample(p.bitsPerSample); !s) return ColorStatus(s);
  // 16-bit samples come out as 8-bit: 16-bit RGB ends as 8-bit BGR, while 8-bit stays 8-bit.
  if (auto s = cm.SetTargetBitsPerSample(p.bitsPerSample == 16 ? 8 : p.bitsPerSample); !s) return ColorStatus(s);
  if (auto s = cm.SetSourceSamplesPerPixel(sourceSamples); !s) return ColorStatus(s);
  if (auto s = cm.SetTargetSamplesPerPixel(targetSamples); !s) return ColorStatus(s);
  cm.SetSourceColorScheme(p.colorScheme);
  cm.SetTargetColorScheme(target);
  cm.SetSourceOptions(sourceOptions);
  return {};
}

Status<ImageGraphicError> PsdDecoder::LoadFromStream(ByteReader& stream) {
  clear();
  startPosition_ = stream.position();
  if (!ReadImageProperties(stream, 0)) return Fail(ImageGraphicError::kInvalidFormat);
  ImageProperties& p = properties_;
  // Checked on the header's claim, before any other work.
  if (!limits_.admits(p.width, p.height)) return Fail(ImageGraphicError::kTooLarge);
  if (p.colorScheme == ColorScheme::kNone) return Fail(ImageGraphicError::kUnsupported);
  // 32-bit documents hold floating-point samples, 0 to 1 for the shown range;
  // they are narrowed to 16-bit samples and read as such.
  const bool floatSamples = p.bitsPerSample == 32;
  // This must come before SetUpColorManager so the converter is set up for 16-bit samples.
  if (floatSamples) {
    p.bitsPerSample = 16;
    p.bitsPerPixel = static_cast<std::uint8_t>(p.samplesPerPixel * 16);
  }
  if (auto s = SetUpColorManager(); !s) return s;
  const int pixelFormat = colorManager_.TargetPixelFormat();
  // Zero means the converter has no bitmap layout for the target.
  if (pixelFormat == 0) return Fail(ImageGraphicError::kUnsupported);
  const bool planar = IsPlanar(p.colorScheme);
  // Planar reads need whole-byte samples and enough channels for the planes used, so 3-channel
  // CMYK is refused; row reads take only 1, 8 or 16 bits.
  if (planar ? p.bitsPerSample % 8 != 0 || p.channels < PlanesUsed(p.colorScheme)
             : p.bitsPerSample != 1 && p.bitsPerSample != 8 && p.bitsPerSample != 16) {
    return Fail(ImageGraphicError::kUnsupported);
  }

  // ReadImageProperties skipped the colour data, so the stream goes back to read it.
  stream.seek(startPosition_ + kHeaderSize);
  const std::uint32_t colorDataLength = stream.u32be();
  const auto colorData = stream.bytes(colorDataLength);
  stream.skip(stream.u32be());
  stream.skip(stream.u32be());
  // The compression word, already known.
  stream.u16be();
  if (!stream.ok()) return Fail(ImageGraphicError::kInvalidFormat);

  std::vector<std::uint16_t> rowCounts;
  if (p.compression == kCompressionPackBits) {
    if (floatSamples) return Fail(ImageGraphicError::kUnsupported);
    // One 16-bit count per row of every channel: height 100 with 4 channels gives 400 counts in
    // 800 bytes, which must be present before the vector is sized.
    const std::size_t rows = static_cast<std::size_t>(p.height) * p.channels;
    if (stream.remaining() / 2 < rows) return Fail(ImageGraphicError::kInvalidFormat);
    rowCounts.resize(rows);
    for (auto& count : rowCounts) count = stream.u16be();
  }
  // Narrowing halves float data, so the byte count it will become is what gets compared.
  if (!DataCoversPicture(stream.remaining() / (floatSamples ? 2 : 1), rowCounts)) {
    return Fail(ImageGraphicError::kInvalidFormat);
  }
  // Allocation comes only after the stored data is known to be enough.
  if (!allocate(static_cast<std::int32_t>(p.width), static_cast<std::int32_t>(p.height), pixelFormat, limits_)) {
    return Fail(ImageGraphicError::kTooLarge);
  }
  if (p.colorScheme == ColorScheme::kIndexed) {
    // The colour data holds all the reds, then the greens, then the blues: 768 bytes give three
    // planes of 256.
    const std::size_t third = colorData.size() / 3;
    const std::uint8_t* planes[] = {colorData.data(), colorData.data() + third, colorData.data() + 2 * third};
    const auto entries = colorManager_.CreatePalette(ColorSources::Planar(planes), false, third, {});
    std::copy_n(entries.begin(), std::min(entries.size(), palette().size()), palette().begin());
  } else if (p.colorScheme == ColorScheme::kGrey) {
    // The min-is-white option of bitmap-mode files is passed on to the grey palette.
    const auto entries = colorManager_.CreateGrayPalette(p.options & kPropertyMinIsWhite);
    std::copy_n(entries.begin(), std::min(entries.size(), palette().size()), palette().begin());
  }

  std::vector<std::uint8_t> narrowed;
  ByteReader narrowedStream;
  ByteReader* samples = &stream;
  if (floatSamples) {
    // The narrowed copy lives here for the whole read, and the reader points into it.
    narrowed = NarrowFloatSamples(stream.rest());
    narrowedStream = ByteReader(narrowed);
    samples = &narrowedStream;
  }
  auto status = planar ? ReadPlanar(*samples, rowCounts) : ReadIndexedOrGrey(*samples, rowCounts);
  // A failed read leaves no partly filled picture.
  if (!status) clear();
  return status;
}

bool PsdDecoder::DataCoversPicture(std::size_t stored, std::span<const std::uint16_t> rowCounts) const {
  const ImageProperties& p = properties_;
  // Partial bytes round up: width 10 at 1 bit gives 2 row bytes.
  const std::uint64_t rowBytes = (std::uint64_t{p.width} * p.bitsPerSample + 7) / 8;
  // Planar pictures claim one plane per used channel, the others only the first channel.
  const std::uint64_t claimed = rowBytes * p.height * (IsPlanar(p.colorScheme) ? PlanesUsed(p.colorScheme) : 1);
  // Raw data is compared directly, and packed data by its counted size, capped at what is stored,
  // against the PackBits expansion.
  if (rowCounts.empty()) return StoredRowsSuffice(stored, claimed);
  std::uint64_t packed = 0;
  for (std::uint16_t count : rowCounts) packed += count;
  return CompressedDataSuffices(std::min<std::uint64_t>(packed, stored), kPackBitsExpansion, claimed);
}

Status<ImageGraphicError> PsdDecoder::ReadIndexedOrGrey(ByteReader& stream, std::span<const std::uint16_t> rowCounts) {
  const ImageProperties& p = properties_;
  const auto height = static_cast<std::int32_t>(p.height);
  const std::size_t rowBytes = (static_cast<std::size_t>(p.width) * p.bitsPerSample + 7) / 8;
  // Samples deeper than the bitmap's (16-bit grey) go through the colour manager.
  const bool convert = colorManager_.SourceBitsPerSample() != colorManager_.TargetBitsPerSample();
  std::vector<std::uint8_t> scratch(convert ? rowBytes : 0);
  auto storeRow = [&](std::int32_t y, std::span<const std::uint8_t> bytes) -> Status<ImageGraphicError> {
    if (!convert) {
      std::memcpy(row(y), bytes.data(), bytes.size());
      return {};
    }
    std::copy(bytes.begin(), bytes.end(), scratch.begin());
    // E.g. a 200-byte row of 16-bit samples holds 100 samples.
    const std::size_t samples = bytes.size() * 8 / p.bitsPerSample;
    return ColorStatus(colorManager_.ConvertRow(ColorSources::Interleaved(scratch.data()), kAllPixels, samples, row(y)));
  };

  if (rowCounts.empty()) {
    // Raw rows of the first channel are taken in order; a short last row is stored short, and rows
    // past the end of the data stay as allocated.
    for (std::int32_t y = 0; y < height && !stream.atEnd(); ++y) {
      const auto bytes = stream.bytes(std::min(rowBytes, stream.remaining()));
      if (auto s = storeRow(y, bytes); !s) return s;
    }
    return {};
  }

  PackBitsDecompressor packBits;
  std::vector<std::uint8_t> decoded(rowBytes);
  std::span<const std::uint8_t> data = stream.rest();
  for (std::int32_t y = 0; y < height; ++y) {
    // Counts are taken in order for the first height rows, which belong to the first channel; a
    // count beyond the remaining data is cut to it.
    const std::size_t count = std::min<std::size_t>(rowCounts[static_cast<std::size_t>(y)], data.size());
    std::span<const std::uint8_t> source = data.first(count);
    data = data.subspan(count);
    std::span<std::uint8_t> dest(decoded);
    packBits.Decode(source, dest);
    // Decode advanced dest past what it wrote, so this is the decoded length, shorter when the
    // row's data ends early.
    if (auto s = storeRow(y, std::span<const std::uint8_t>(decoded).first(rowBytes - dest.size())); !s) return s;
  }
  return {};
}

Status<ImageGraphicError> PsdDecoder::ReadPlanar(ByteReader& stream, std::span<const std::uint16_t> rowCounts) {
  const ImageProperties& p = properties_;
  // Whole bytes, as the planar check in LoadFromStream required.
  const std::size_t bytesPerSample = p.bitsPerSample / 8;
  const std::size_t rowBytes = static_cast<std::size_t>(p.width) * bytesPerSample;
  const auto planeBytes = CheckedMul(rowBytes, static_cast<std::size_t>(p.height));
  const std::size_t planesUsed = PlanesUsed(p.colorScheme);
  const auto usedBytes = planeBytes ? CheckedMul(*planeBytes, planesUsed) : std::nullopt;
  // Checked products keep the plane sizes from wrapping before they are compared with the
  // allocation limit.
  if (!usedBytes || static_cast<std::int64_t>(*usedBytes) > limits_.maxAllocation) {
    return Fail(ImageGraphicError::kTooLarge);
  }
  const bool cmyk = p.colorScheme == ColorScheme::kCMYK;

  // Raw planes are read in place unless they must be inverted.
  std::vector<std::uint8_t, HugePageAllocator<std::uint8_t>> planes;
  const std::uint8_t* base = nullptr;
  if (rowCounts.empty()) {
    // Raw data holds every channel's plane, and all must be present; otherwise the bitmap stays as
    // allocated and success is returned.
    const auto allPlanes = CheckedMul(*planeBytes, static_cast<std::size_t>(p.channels));
    if (!allPlanes || stream.remaining() < *allPlanes) return {};  // sized but unfilled
    // Raw planes are read straight from the stream's bytes.
    base = stream.rest().data();
    if (cmyk) {
      // CMYK is copied first so the inversion works on its own bytes.
      planes.assign(base, base + *usedBytes);
      base = planes.data();
    }
  } else {
    std::size_t packed = 0;
    for (std::uint16_t count : rowCounts) packed += count;
    // The counts of all rows of every channel are summed, but decoding stops once the used planes
    // are full, so data of extra channels is never unpacked.
    std::span<const std::uint8_t> source = stream.rest().first(std::min(packed, stream.remaining()));
    planes.resize(*usedBytes);
    std::span<std::uint8_t> dest(planes);
    PackBitsDecompressor().Decode(source, dest);
    base = planes.data();
  }
  // The file stores 0 for full ink.
  if (cmyk) {
    // Inverting each byte also inverts 16-bit samples: 65535 - (256 hi + lo) = 256 (255 - hi) +
    // (255 - lo).
    for (auto& v : planes) v = static_cast<std::uint8_t>(255 - v);
  }

  std::array<const std::uint8_t*, 4> rowPlanes{};
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(p.height); ++y) {
    for (std::size_t c = 0; c < planesUsed; ++c) {
      // Plane c starts c plane sizes in: width 100 and height 50 at 8 bits put plane 2, row 3 at 2
      // * 5000 + 3 * 100 = 10300.
      rowPlanes[c] = base + c * *planeBytes + static_cast<std::size_t>(y) * rowBytes;
    }
    const auto sources = ColorSources::Planar(std::span(rowPlanes.data(), planesUsed));
    if (auto s = colorManager_.ConvertRow(sources, kAllPixels, p.width, row(y)); !s) return ColorStatus(s);
  }
  return {};
}

}  // namespace orvane
