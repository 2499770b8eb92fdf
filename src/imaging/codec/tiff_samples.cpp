/*
 * Decodes grey and RGB TIFF samples that libtiff passes on raw, and checks whether a file's stored
 * data could fill the picture its header claims. LayoutOf reads the relevant tags once, and
 * Readable decides whether they can be handled. PlaneDecoder then reads every strip or tile into
 * white-filled 8-bit planes, one per colour plus one for alpha, scaling each sample with SampleAt.
 * ReadTiffSamples samples those planes by nearest pixel into a 24-bit picture composited on white.
 * TiffDataCoversPicture compares the clipped byte counts of the strips or tiles with what their
 * compression could expand to.
 */
#include "imaging/codec/tiff_samples.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/checked_math.h"
#include "imaging/claimed_size.h"

namespace orvane {
namespace {

struct SampleLayout {
  std::uint32_t width = 0, height = 0;
  std::uint16_t bits = 0, samples = 0, format = SAMPLEFORMAT_UINT, photometric = 0, planar = PLANARCONFIG_CONTIG;
  int colours = 0;        // 1 grey, 3 RGB
  int alpha = -1;         // sample index of the alpha, if any
  bool associated = false;  // colours premultiplied by alpha
};

// Only the first extra sample is looked at. It counts as alpha only when it is marked as
// associated or unassociated alpha and the pixel has more samples than colours, and it then sits
// at the sample index just after the colours. Every photometric other than RGB gets one colour.
SampleLayout LayoutOf(TIFF* tiff) {
  SampleLayout l;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &l.width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &l.height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &l.bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &l.format);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &l.planar);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &l.photometric);
  l.colours = l.photometric == PHOTOMETRIC_RGB ? 3 : 1;
  std::uint16_t extraCount = 0;
  std::uint16_t* extra = nullptr;
  if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0 &&
      (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA) &&
      l.samples > l.colours) {
    l.alpha = l.colours;
    l.associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
  }
  return l;
}

// Accepts only grey or RGB, with enough samples for the colours: unsigned integers of 1 to 32
// bits, or IEEE floats of 16, 32 or 64 bits.
bool Readable(const SampleLayout& l) {
  const bool grey = l.photometric == PHOTOMETRIC_MINISBLACK || l.photometric == PHOTOMETRIC_MINISWHITE;
  if (!grey && l.photometric != PHOTOMETRIC_RGB) return false;
  if (l.samples < l.colours || l.bits == 0) return false;
  if (l.format == SAMPLEFORMAT_IEEEFP) return l.bits == 16 || l.bits == 32 || l.bits == 64;
  return l.format == SAMPLEFORMAT_UINT && l.bits <= 32;
}

// IEEE half precision to single.
float HalfToFloat(std::uint16_t half) {
  // A worked case: 0x3C00 has exponent 15 and mantissa 0, which gives 1024 × 2^(15−25) = 1.0. With
  // exponent 0 the value is subnormal, mantissa × 2^−24.
  const int exponent = (half >> 10) & 0x1F;
  const float mantissa = static_cast<float>(half & 0x3FF);
  const float magnitude = exponent == 0    ? std::ldexp(mantissa, -24)
                          : exponent == 31 ? 0.0f  // infinities and not-a-number show as black
                                           : std::ldexp(mantissa + 1024.0f, exponent - 25);
  return (half & 0x8000) ? -magnitude : magnitude;
}

std::uint8_t FromUnit(double value) {
  // Not-a-number compares false and ends as 0.
  const double clamped = value >= 1.0 ? 1.0 : value > 0.0 ? value : 0.0;
  // Rounds to nearest, so 0.5 becomes 128.0 and then 128.
  return static_cast<std::uint8_t>(clamped * 255.0 + 0.5);
}

// Sample `index` of a decoded row, scaled to 8 bits. libtiff hands 16-, 24-,
// 32- and 64-bit samples over in the machine's byte order; other widths stay
// packed from the high bit.
std::uint8_t SampleAt(const std::uint8_t* row, std::size_t index, const SampleLayout& l) {
  if (l.format == SAMPLEFORMAT_IEEEFP) {
    if (l.bits == 16) {
      std::uint16_t half = 0;
      std::memcpy(&half, row + 2 * index, 2);
      return FromUnit(HalfToFloat(half));
    }
    if (l.bits == 32) {
      float value = 0;
      std::memcpy(&value, row + 4 * index, 4);
      return FromUnit(value);
    }
    double value = 0;
    std::memcpy(&value, row + 8 * index, 8);
    return FromUnit(value);
  }
  std::uint32_t value = 0;
  switch (l.bits) {
    case 8: return row[index];
    case 16: {
      std::uint16_t word = 0;
      std::memcpy(&word, row + 2 * index, 2);
      // Keeps the high byte, so 0xFFFF becomes 255 and 0x80FF becomes 128.
      return static_cast<std::uint8_t>(word >> 8);
    }
    case 32: std::memcpy(&value, row + 4 * index, 4); return static_cast<std::uint8_t>(value >> 24);
    default: break;
  }
  if (l.bits == 24) {
    std::memcpy(&value, row + 3 * index, 3);  // the machine's byte order: little-endian here
    return static_cast<std::uint8_t>(value >> 16);
  }
  // Reads `bits` bits starting at bit index × bits, high bit first. With 4 bits and index 3 it
  // reads bits 12 to 15, which are the low nibble of row[1].
  const std::uint64_t first = std::uint64_t{index} * l.bits;
  for (std::uint64_t bit = first; bit < first + l.bits; ++bit) {
    value = value << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  const std::uint64_t top = (std::uint64_t{1} << l.bits) - 1;
  // Scales to 0–255 with rounding. With 4 bits, top is 15, so 15 becomes 255 and 8 becomes (2040 +
  // 7) / 15 = 136.
  return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + top / 2) / top);
}

// Decodes strips or tiles into one 8-bit plane per sample the picture shows.
class PlaneDecoder {
 public:
  PlaneDecoder(TIFF* tiff, const SampleLayout& layout, std::vector<std::vector<std::uint8_t>>& planes)
      : tiff_(tiff), l_(layout), planes_(planes) {}

  bool Run(std::int64_t maxAllocation) {
    const bool tiled = TIFFIsTiled(tiff_);
    // One buffer of the largest strip or tile size is reused for every chunk. A size of zero, or
    // one above the limit, stops decoding before anything is allocated.
    const std::uint64_t chunk = tiled ? TIFFTileSize64(tiff_) : TIFFStripSize64(tiff_);
    if (chunk == 0 || chunk > static_cast<std::uint64_t>(maxAllocation)) return false;
    buffer_.resize(chunk);
    std::uint32_t chunkWidth = l_.width, chunkHeight = 0;
    if (tiled) {
      TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &chunkWidth);
      TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &chunkHeight);
    } else {
      TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &chunkHeight);
    }
    // RowsPerStrip can be larger than the picture; it is clamped to the height so the y loop steps
    // at least one row and no further than the picture.
    chunkHeight = std::clamp<std::uint32_t>(chunkHeight, 1, l_.height);
    if (chunkWidth == 0) return false;
    // With separate planes, each sample is stored in its own set of chunks, so the whole picture
    // is walked once per sample.
    const int passes = l_.planar == PLANARCONFIG_SEPARATE ? l_.samples : 1;
    bool any = false;
    for (int plane = 0; plane < passes; ++plane) {
      for (std::uint32_t y = 0; y < l_.height; y += chunkHeight) {
        for (std::uint32_t x = 0; x < l_.width; x += chunkWidth) {
          const auto s = static_cast<tsample_t>(plane);
          const tmsize_t got = tiled ? TIFFReadEncodedTile(tiff_, TIFFComputeTile(tiff_, x, y, 0, s), buffer_.data(),
                                                           static_cast<tmsize_t>(chunk))
                                     : TIFFReadEncodedStrip(tiff_, TIFFComputeStrip(tiff_, y, s), buffer_.data(),
                                                            static_cast<tmsize_t>(chunk));
          if (got <= 0) continue;  // a damaged chunk stays white
          any = true;
          Spread(plane, x, y, chunkWidth, std::min(chunkHeight, l_.height - y), static_cast<std::size_t>(got));
        }
      }
    }
    // Fails only when no chunk at all could be decoded; partly damaged files still give a picture.
    return any;
  }

 private:
  void Spread(int plane, std::uint32_t left, std::uint32_t top, std::uint32_t chunkWidth, std::uint32_t rows,
              std::size_t got) {
    const bool separate = l_.planar == PLANARCONFIG_SEPARATE;
    const std::size_t perPixel = separate ? 1 : l_.samples;
    // Rows are as wide as the whole chunk, because edge tiles are padded to the full tile width.
    // Only `columns` of them fall inside the picture.
    const std::size_t rowBytes = (std::uint64_t{chunkWidth} * perPixel * l_.bits + 7) / 8;
    const std::uint32_t columns = std::min(chunkWidth, l_.width - left);
    // Stops at the last complete row when a chunk decodes short.
    for (std::uint32_t r = 0; r < rows && (r + 1) * rowBytes <= got; ++r) {
      const std::uint8_t* row = buffer_.data() + r * rowBytes;
      const std::size_t out = std::size_t{top + r} * l_.width + left;
      for (std::size_t p = 0; p < planes_.size(); ++p) {
        if (separate && static_cast<int>(p) != PlaneShown(plane)) continue;
        const std::size_t sample = separate ? 0 : SampleShown(p);
        // A worked case: for contiguous RGBA at 8 bits, perPixel is 4 and the alpha plane (p = 3)
        // reads sample 3, so pixel c is taken from index 4c + 3.
        for (std::uint32_t c = 0; c < columns; ++c) planes_[p][out + c] = SampleAt(row, c * perPixel + sample, l_);
      }
    }
  }

  // Shown planes: the colours, then alpha.
  std::size_t SampleShown(std::size_t plane) const {
    return plane < static_cast<std::size_t>(l_.colours) ? plane : static_cast<std::size_t>(l_.alpha);
  }
  int PlaneShown(int filePlane) const {
    if (filePlane < l_.colours) return filePlane;
    // File planes past the colours are kept only if they are the alpha, which goes to the slot
    // after the colours. Any other returns -1, which matches no shown plane.
    return filePlane == l_.alpha ? l_.colours : -1;
  }

  TIFF* tiff_;
  const SampleLayout& l_;
  std::vector<std::vector<std::uint8_t>>& planes_;
  std::vector<std::uint8_t> buffer_;
};

// Adds up each chunk's byte count, clipped at the end of the file. Chunks that start past the end
// are skipped, and missing offset or count tags give 0.
std::uint64_t StoredBytes(TIFF* tiff, std::uint64_t fileBytes) {
  const bool tiled = TIFFIsTiled(tiff);
  const std::uint32_t chunks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  std::uint64_t* offsets = nullptr;
  std::uint64_t* counts = nullptr;
  if (!TIFFGetField(tiff, tiled ? TIFFTAG_TILEOFFSETS : TIFFTAG_STRIPOFFSETS, &offsets) ||
      !TIFFGetField(tiff, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts) || !offsets || !counts) {
    return 0;
  }
  std::uint64_t stored = 0;
  for (std::uint32_t i = 0; i < chunks; ++i) {
    if (offsets[i] < fileBytes) stored += std::min(counts[i], fileBytes - offsets[i]);
  }
  return stored;
}

}  // namespace

bool NeedsSampleReader(TIFF* tiff) {
  const SampleLayout l = LayoutOf(tiff);
  if (!Readable(l)) return false;
  const bool usualWidth = l.bits == 1 || l.bits == 2 || l.bits == 4 || l.bits == 8 || l.bits == 16;
  // Sends a picture here for any of these: floating-point samples, widths other than 1, 2, 4, 8 or
  // 16 bits, alpha with samples under 8 bits, or grey with extra samples held in separate planes.
  return l.format == SAMPLEFORMAT_IEEEFP || !usualWidth || (l.alpha >= 0 && l.bits < 8) ||
         (l.colours == 1 && l.samples > 1 && l.planar == PLANARCONFIG_SEPARATE);
}

Result<PackedDib, ImagingError> ReadTiffSamples(TIFF* tiff, PictureSize size, const ImageLimits& limits) {
  const SampleLayout l = LayoutOf(tiff);
  if (!Readable(l)) return Fail(ImagingError::kUnsupported);
  const std::size_t shown = static_cast<std::size_t>(l.colours) + (l.alpha >= 0 ? 1 : 0);
  const auto planeBytes = CheckedMul(std::size_t{l.width}, std::size_t{l.height});
  const auto allBytes = planeBytes ? CheckedMul(*planeBytes, shown) : std::nullopt;
  // Checks the combined size of all planes, width × height × planes, against the limit before
  // anything is allocated.
  if (!allBytes || static_cast<std::int64_t>(*allBytes) > limits.maxAllocation) return Fail(ImagingError::kTooLarge);
  // Starts every plane at 255, so chunks that fail to decode show as white, and as opaque when
  // alpha is present.
  std::vector<std::vector<std::uint8_t>> planes(shown, std::vector<std::uint8_t>(*planeBytes, 255));
  if (!PlaneDecoder(tiff, l, planes).Run(limits.maxAllocation)) return Fail(ImagingError::kCorrupt);

  PackedDib dib = NewDib({}, size.width, size.height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  const bool inverted = l.photometric == PHOTOMETRIC_MINISWHITE;
  for (std::int32_t y = 0; y < size.height; ++y) {
    const auto sy = static_cast<std::size_t>(NearestSource(y, size.height, static_cast<std::int32_t>(l.height)));
    std::uint8_t* out = dib.row(y);
    for (std::int32_t x = 0; x < size.width; ++x, out += 3) {
      const std::size_t at = sy * l.width + static_cast<std::size_t>(
                                                 NearestSource(x, size.width, static_cast<std::int32_t>(l.width)));
      const unsigned alpha = l.alpha >= 0 ? planes[shown - 1][at] : 255;
      for (int c = 0; c < 3; ++c) {
        unsigned v = planes[l.colours == 3 ? static_cast<std::size_t>(c) : 0][at];
        if (inverted) v = 255 - v;
        // Premultiplied colours only need white × (1 − alpha) added, so 64 at alpha 128 becomes
        // 191. Straight colours are blended with white, so 0 at alpha 128 becomes (0 + 255 × 127 +
        // 127) / 255 = 127.
        v = l.associated ? std::min(255u, v + 255 - alpha) : (v * alpha + 255 * (255 - alpha) + 127) / 255;
        // Stores the colours in reverse order, blue first. Grey fills all three from plane 0.
        out[2 - c] = static_cast<std::uint8_t>(v);
      }
    }
  }
  return dib;
}

bool TiffDataCoversPicture(TIFF* tiff, std::uint64_t fileBytes) {
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  const bool tiled = TIFFIsTiled(tiff);
  const std::uint64_t chunks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
  const std::uint64_t chunkBytes = tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
  // Saturates at UINT64_MAX instead of wrapping when chunks × chunkBytes overflows.
  const std::uint64_t claimed = chunks > 0 && chunkBytes > UINT64_MAX / chunks ? UINT64_MAX : chunks * chunkBytes;
  const std::uint64_t stored = StoredBytes(tiff, fileBytes);
  switch (compression) {
    case COMPRESSION_NONE: return StoredRowsSuffice(stored, claimed);
    case COMPRESSION_PACKBITS: return CompressedDataSuffices(stored, kPackBitsExpansion, claimed);
    case COMPRESSION_LZW: return CompressedDataSuffices(stored, kLzwExpansion, claimed);
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return CompressedDataSuffices(stored, kDeflateExpansion, claimed);
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4: {
      // Fax codes need at least one bit for a row.
      const std::uint64_t rowBytes = std::max<std::uint64_t>(1, TIFFScanlineSize64(tiff));
      // Each row takes at least one stored bit, so one stored byte can stand for at most eight
      // rows, or 8 × rowBytes bytes.
      return CompressedDataSuffices(stored, 8 * rowBytes, claimed);
    }
    default: return true;  // no bound known; libtiff's own allocation limit applies
  }
}

}  // namespace orvane
