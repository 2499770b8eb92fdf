/*
 * Reads TIFF pictures from memory through libtiff into 24-bit pictures, optionally reduced in
 * size, and writes pictures as TIFF. Reading first checks size, sample layout, strip or tile size,
 * codec and data coverage, and takes the orientation tag, which it returns rather than applies.
 * Pictures NeedsSampleReader picks go to ReadTiffSamples. The rest go through libtiff's RGBA image
 * interface in bands of whole strips or tiles, sampled nearest-neighbour to the reduced size and
 * laid on white. Both paths end with ICC conversion. The writer emits bilevel, palette or RGB TIFF
 * with a fixed set of compressions.
 */
#include "imaging/codec/tiff_codec.h"

#include <algorithm>
#include <cstring>

#include "common/checked_math.h"
#include "imaging/codec/codec_file.h"
#include "imaging/codec/tiff_memory_io.h"
#include "imaging/codec/tiff_samples.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/picture_size_reduction.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

// The RGBA band decoded at a time, in bytes.
constexpr std::size_t kLargestRasterBand = std::size_t{16} << 20;

// TIFFRGBAImageEnd runs only once begin succeeded, so every early return after TIFFRGBAImageBegin
// still releases libtiff's state.
struct RgbaImage {
  TIFFRGBAImage image{};
  bool begun = false;
  ~RgbaImage() {
    if (begun) TIFFRGBAImageEnd(&image);
  }
};

// Pixels come premultiplied by alpha from libtiff; over white that is colour + (255 - alpha).
void PutPixel(std::uint32_t abgr, std::uint8_t* out) {
  // Premultiplied colour over white is c + 255 − a, capped at 255: c 100 at alpha 128 gives 227,
  // and alpha 255 keeps c.
  const std::uint32_t a = TIFFGetA(abgr);
  const auto over = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, c + 255 - a)); };
  out[0] = over(TIFFGetB(abgr));
  out[1] = over(TIFFGetG(abgr));
  out[2] = over(TIFFGetR(abgr));
}

// The picture's ICC profile tag; empty when there is none.
std::span<const std::uint8_t> IccProfile(TIFF* tiff) {
  std::uint32_t size = 0;
  void* data = nullptr;
  // The span points into libtiff's tag storage and is used only while the handle is open.
  if (!TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &data) || !data) return {};
  return {static_cast<const std::uint8_t*>(data), size};
}

}  // namespace

// Joins colour model and method, for example "RGB LZW"; both grey models give GRAYSCALE and both
// deflate codes DEFLATE.
std::string TiffCompressionName(int photometric, int compression) {
  std::string colour;
  switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: colour = "GRAYSCALE"; break;
    case PHOTOMETRIC_RGB: colour = "RGB"; break;
    case PHOTOMETRIC_PALETTE: colour = "PALETTE"; break;
    case PHOTOMETRIC_MASK: colour = "MASK"; break;
    case PHOTOMETRIC_SEPARATED: colour = "CMYK"; break;
    case PHOTOMETRIC_YCBCR: colour = "YCBCR"; break;
    case PHOTOMETRIC_CIELAB: colour = "CIELAB"; break;
    default: colour = "UNKNOWN"; break;
  }
  std::string method;
  switch (compression) {
    case COMPRESSION_NONE: method = "NONE"; break;
    case COMPRESSION_CCITTRLE: method = "CCITT"; break;
    case COMPRESSION_CCITTFAX3: method = "GRP3FAX"; break;
    case COMPRESSION_CCITTFAX4: method = "GRP4FAX"; break;
    case COMPRESSION_LZW: method = "LZW"; break;
    case COMPRESSION_OJPEG: method = "OJPEG"; break;
    case COMPRESSION_JPEG: method = "JPEG"; break;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: method = "DEFLATE"; break;
    case COMPRESSION_PACKBITS: method = "PACKBITS"; break;
    default: method = "UNKNOWN"; break;
  }
  return colour + " " + method;
}

Result<TiffPicture, ImagingError> readtiffstream(std::span<const std::uint8_t> bytes, int reduction,
                                                 const ImageLimits& limits) {
  TiffHandle tiff = OpenTiffMemory(bytes, limits.maxAllocation);
  if (!tiff) return Fail(ImagingError::kUnknownFormat);
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  // A zero width or height is corrupt; otherwise the picture is simply too large.
  if (!limits.admits(width, height)) return Fail(width && height ? ImagingError::kTooLarge : ImagingError::kCorrupt);
  // Pictures have a handful of samples of at most 16 bits; anything else only
  // makes libtiff size enormous strip buffers.
  std::uint16_t samples = 1, bitsPerSample = 1;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  if (samples == 0 || samples > 8 || bitsPerSample == 0 || bitsPerSample > 64) return Fail(ImagingError::kUnsupported);
  // The size of one strip or tile; zero or one above the allocation limit is refused before
  // libtiff allocates it.
  const std::uint64_t chunkBytes = TIFFIsTiled(tiff.get()) ? TIFFTileSize64(tiff.get()) : TIFFStripSize64(tiff.get());
  if (chunkBytes == 0 || chunkBytes > static_cast<std::uint64_t>(limits.maxAllocation)) {
    return Fail(ImagingError::kTooLarge);
  }
  // A compression libtiff cannot decode would only cost the buffers sized for it.
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
  if (!TIFFIsCODECConfigured(compression)) return Fail(ImagingError::kUnsupported);
  // Refuses files whose stored data cannot cover the picture, using the real byte count.
  if (!TiffDataCoversPicture(tiff.get(), bytes.size())) return Fail(ImagingError::kCorrupt);
  TiffPicture picture;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
  // Values outside 1 to 8 fall back to 1.
  picture.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;

  const PictureSize size = ReducedSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), reduction);
  if (NeedsSampleReader(tiff.get())) {
    auto dib = ReadTiffSamples(tiff.get(), size, limits);
    if (!dib) return Fail(dib.error());
    picture.dib = std::move(*dib);
    ConvertProfileToSrgb(picture.dib, IccProfile(tiff.get()));
    return picture;
  }
  // The RGBA interface is used only for 16 bits a sample or fewer.
  if (bitsPerSample > 16) return Fail(ImagingError::kUnsupported);

  // libtiff writes its error text into a 1024-character buffer.
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tiff.get(), message)) return Fail(ImagingError::kUnsupported);
  RgbaImage rgba;
  if (!TIFFRGBAImageBegin(&rgba.image, tiff.get(), 0, message)) return Fail(ImagingError::kUnsupported);
  rgba.begun = true;
  // Rows as stored: the loader turns the picture by the orientation tag itself.
  rgba.image.req_orientation = ORIENTATION_TOPLEFT;
  rgba.image.orientation = ORIENTATION_TOPLEFT;

  PackedDib dib = NewDib({}, size.width, size.height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);

  // Decode in bands of whole strips or tiles so none is decoded twice.
  std::uint32_t band = 0;
  if (TIFFIsTiled(tiff.get())) {
    TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &band);
  } else {
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &band);
  }
  // Clamped to 1..height since a missing or huge tag would break the band loop.
  band = std::clamp<std::uint32_t>(band, 1, height);
  // Short strips are grouped in whole multiples up to at least 64 rows: 16 rows give 64, 10 rows
  // give 70, never more than the height.
  if (band < 64) band = std::min(height, (63 / band + 1) * band);
  // Tall strips of a wide picture are read in parts rather than held whole.
  const std::uint32_t bandRowsCap = std::max<std::uint32_t>(1, kLargestRasterBand / (std::size_t{width} * 4));
  band = std::min(band, bandRowsCap);
  const auto rasterSize = CheckedMul<std::size_t>(std::size_t{width} * 4, band);
  if (!rasterSize || static_cast<std::int64_t>(*rasterSize) > limits.maxAllocation) {
    return Fail(ImagingError::kTooLarge);
  }
  // One 32-bit ABGR word per pixel for the band.
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * band);

  std::int32_t nextRow = 0;  // next output row to fill
  bool anyBand = false;
  // Stops once every output row is filled, even before the last band.
  for (std::uint32_t top = 0; top < height && nextRow < size.height; top += band) {
    const std::uint32_t rows = std::min(band, height - top);
    // All bits set is opaque white, so pixels libtiff leaves unwritten come out white.
    std::fill(raster.begin(), raster.end(), 0xFFFFFFFFu);
    rgba.image.row_offset = static_cast<int>(top);
    rgba.image.col_offset = 0;
    if (!TIFFRGBAImageGet(&rgba.image, raster.data(), width, rows)) {
      // A failing first band is corrupt; a later failure keeps the rows already filled.
      if (!anyBand) return Fail(ImagingError::kCorrupt);
      break;  // keep the bands decoded so far
    }
    anyBand = true;
    for (; nextRow < size.height; ++nextRow) {
      // Output rows are filled while their nearest source row lies in this band; the first one
      // beyond waits for the next band.
      const auto sy = static_cast<std::uint32_t>(NearestSource(nextRow, size.height, static_cast<std::int32_t>(height)));
      if (sy >= top + rows) break;
      const std::uint32_t* source = raster.data() + static_cast<std::size_t>(sy - top) * width;
      std::uint8_t* out = dib.row(nextRow);
      for (std::int32_t x = 0; x < size.width; ++x) {
        PutPixel(source[NearestSource(x, size.width, static_cast<std::int32_t>(width))], out + 3 * x);
      }
    }
  }
  ConvertProfileToSrgb(dib, IccProfile(tiff.get()));
  picture.dib = std::move(dib);
  return picture;
}

Result<std::vector<std::uint8_t>, ImagingError> writetiffstreamdib(const PackedDib& dib, int compression, int bits) {
  PackedDib holder;
  const PackedDib* source = DibForDepth(dib, bits, holder);
  if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return Fail(ImagingError::kUnsupported);
  // Group 4 fax coding is only for bilevel pictures.
  if (compression == kTiffGroup4 && bits != 1) return Fail(ImagingError::kUnsupported);
  if (compression != kTiffNone && compression != kTiffGroup4 && compression != kTiffPackBits &&
      compression != COMPRESSION_LZW && compression != COMPRESSION_ADOBE_DEFLATE) {
    return Fail(ImagingError::kUnsupported);
  }
  TiffMemoryWriter writer;
  TIFF* tiff = writer.tiff();
  if (!tiff) return Fail(ImagingError::kCannotWrite);
  const auto width = static_cast<std::uint32_t>(source->width());
  const auto height = static_cast<std::uint32_t>(source->height());
  const auto table = source->colourTable();
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 75.0f);
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 75.0f);
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (bits == 24) {
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  } else if (bits == 1) {
    // Bilevel: whichever index is darker is black.
    const auto luma = [](const RgbQuad& c) { return c.red * 299 + c.green * 587 + c.blue * 114; };
    // Fewer than two entries, or index 0 no brighter than 1, keeps 0 as black; otherwise
    // min-is-white tells readers that 0 is the light colour, so index bytes are copied unchanged.
    const bool zeroIsDark = table.size() < 2 || luma(table[0]) <= luma(table[1]);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, zeroIsDark ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  } else {
    // 16 or 256 entries; × 257 widens 255 to 65535, and entries the table lacks stay 0.
    std::vector<std::uint16_t> red(std::size_t{1} << bits), green(red.size()), blue(red.size());
    for (std::size_t i = 0; i < red.size() && i < table.size(); ++i) {
      red[i] = static_cast<std::uint16_t>(table[i].red * 257);
      green[i] = static_cast<std::uint16_t>(table[i].green * 257);
      blue[i] = static_cast<std::uint16_t>(table[i].blue * 257);
    }
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  // Passing 0 lets libtiff choose its default rows per strip.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  // Width 10 at 4 bits gives 5 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 7) / 8;
  std::vector<std::uint8_t> row(rowBytes);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* in = source->row(static_cast<std::int32_t>(y));
    if (bits == 24) {
      for (std::uint32_t x = 0; x < width; ++x) {
        // Picture rows are blue, green, red; TIFF RGB wants red first.
        row[3 * x] = in[3 * x + 2];
        row[3 * x + 1] = in[3 * x + 1];
        row[3 * x + 2] = in[3 * x];
      }
    } else {
      // Packed index rows are copied as they are.
      std::memcpy(row.data(), in, rowBytes);
    }
    // Scanlines are written in order from row 0.
    if (TIFFWriteScanline(tiff, row.data(), y, 0) != 1) return Fail(ImagingError::kCannotWrite);
  }
  std::vector<std::uint8_t> out;
  // Finish collects the written file into out.
  if (!writer.Finish(&out)) return Fail(ImagingError::kCannotWrite);
  return out;
}

Result<TiffPicture, ImagingError> readtiffile(const std::string& path, int reduction, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return readtiffstream(*bytes, reduction, limits);
}

Result<PackedDib, ImagingError> readtiffiledibstream(std::span<const std::uint8_t> bytes,
                                                     const ImageLimits& limits) {
  // A reduction of 1 reads the picture at its own size, as other callers pass it.
  auto picture = readtiffstream(bytes, 1, limits);
  if (!picture) return Fail(picture.error());
  return std::move(picture->dib);
}

Status<ImagingError> writetiffiledib(const std::string& path, int compression, const PackedDib& dib, int bits) {
  return WriteEncoded(path, writetiffstreamdib(dib, compression, bits));
}

}  // namespace orvane
