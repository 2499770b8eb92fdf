/*
 * Decodes PNG through libpng's simplified API into 24-bit pictures and encodes pictures as palette
 * or RGB PNG. Before decoding, the chunks are walked to see whether the stored picture data can
 * inflate to the rows IHDR claims. Pictures without alpha are decoded straight into the rows.
 * Pictures with alpha are decoded to BGRA and laid on white here by LayOnWhite. Both paths end by
 * converting through the ICC profile found in an iCCP chunk. PngImage owns the png_image and
 * releases it through FreePngImage on every return.
 */
#include "imaging/codec/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>

#include <cstring>
#include <memory>
#include <vector>

#include "common/byte_reader.h"
#include "common/checked_math.h"
#include "imaging/claimed_size.h"

#include "imaging/codec/codec_file.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

using PngImage = std::unique_ptr<png_image, void (*)(png_image*)>;

// Releases libpng's state for the image, then the struct that NewPngImage allocated with new.
void FreePngImage(png_image* image) {
  png_image_free(image);
  delete image;
}

PngImage NewPngImage() {
  auto* image = new png_image;
  // The simplified API needs a zeroed struct with only the version set before reading or writing.
  std::memset(image, 0, sizeof *image);
  image->version = PNG_IMAGE_VERSION;
  return PngImage(image, FreePngImage);
}

// BGRA pixels blended onto white as BGR.
void LayOnWhite(const std::uint8_t* bgra, std::int32_t width, std::uint8_t* bgr) {
  for (std::int32_t x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    const unsigned alpha = bgra[3];
    // Rounded blend with white: (c·a + 255·(255 − a) + 127) / 255, so alpha 255 keeps c, alpha 0
    // gives 255, and c 0 at alpha 128 gives 127.
    for (int c = 0; c < 3; ++c) bgr[c] = static_cast<std::uint8_t>((bgra[c] * alpha + 255 * (255 - alpha) + 127) / 255);
  }
}

// Whether the compressed picture data can inflate to the rows the header
// claims; the file is walked chunk by chunk, lengths cut at its end.
bool DataCoversPicture(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  // Skips the 8-byte signature.
  in.skip(8);
  std::uint64_t claimed = 0, stored = 0;
  while (in.remaining() >= 8) {
    const std::uint32_t length = in.u32be();
    const std::uint32_t type = in.u32be();
    // A length running past the end reads only what remains, so a bogus length cannot overrun.
    const auto body = in.bytes(std::min<std::size_t>(length, in.remaining()));
    in.skip(std::min<std::size_t>(4, in.remaining()));  // CRC
    constexpr std::uint32_t kHeader = 0x49484452, kData = 0x49444154, kEnd = 0x49454E44;  // IHDR IDAT IEND
    if (type == kHeader && body.size() >= 10) {
      ByteReader header(body);
      const std::uint64_t width = header.u32be(), height = header.u32be();
      const unsigned depth = header.u8(), colourType = header.u8();
      // Colour type 2 is RGB, 4 grey and alpha, 6 RGBA; grey and palette pictures have one sample.
      const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
      // Each row is a filter byte plus its packed samples: width 10, RGB at depth 8 gives 31 bytes
      // a row. Without IHDR claimed stays 0.
      claimed = height * (1 + (width * channels * depth + 7) / 8);
    } else if (type == kData) {
      stored += body.size();
    } else if (type == kEnd) {
      break;
    }
  }
  return CompressedDataSuffices(stored, kDeflateExpansion, claimed);
}

// The ICC profile of an iCCP chunk before the picture data: a name, a
// compression method byte (0, deflate) and the deflated profile. Empty when
// there is none or it does not inflate.
std::vector<std::uint8_t> IccProfile(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kProfile = 0x69434350, kData = 0x49444154;  // iCCP IDAT
  // 4 << 20 bytes, 4 MiB: a profile inflating past this makes uncompress fail, and no profile is
  // used.
  constexpr uLongf kLargestProfile = 4 << 20;
  ByteReader in(bytes);
  in.skip(8);
  while (in.remaining() >= 8) {
    const std::uint32_t length = in.u32be();
    const std::uint32_t type = in.u32be();
    // Only chunks before the first IDAT are searched.
    if (type == kData) break;
    const auto body = in.bytes(std::min<std::size_t>(length, in.remaining()));
    in.skip(std::min<std::size_t>(4, in.remaining()));
    if (type != kProfile) continue;
    const auto end = std::find(body.begin(), body.end(), 0);
    // The name ends at its first zero byte and must be followed by compression method 0; anything
    // else gives no profile.
    if (end == body.end() || body.end() - end < 2 || end[1] != 0) return {};
    // The deflated data starts after the name's terminator and the method byte.
    const std::span<const std::uint8_t> deflated(&*end + 2, static_cast<std::size_t>(body.end() - end - 2));
    std::vector<std::uint8_t> profile(kLargestProfile);
    uLongf size = kLargestProfile;
    if (uncompress(profile.data(), &size, deflated.data(), static_cast<uLong>(deflated.size())) != Z_OK) return {};
    profile.resize(size);
    return profile;
  }
  return {};
}

}  // namespace

Result<PackedDib, ImagingError> rdpngstreamdib(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  // png_sig_cmp checks the 8-byte PNG signature before libpng parses anything.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Fail(ImagingError::kUnknownFormat);
  PngImage image = NewPngImage();
  if (!png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size())) {
    return Fail(ImagingError::kCorrupt);
  }
  // Size limits and the chunk walk both run before any pixel memory is allocated.
  if (!limits.admits(image->width, image->height)) return Fail(ImagingError::kTooLarge);
  if (!DataCoversPicture(bytes)) return Fail(ImagingError::kCorrupt);
  PackedDib dib =
      NewDib({}, static_cast<std::int32_t>(image->width), static_cast<std::int32_t>(image->height), 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  if (!(image->format & PNG_FORMAT_FLAG_ALPHA)) {
    image->format = PNG_FORMAT_BGR;
    // A negative stride has libpng fill the rows bottom-up, as the picture keeps them.
    const auto stride = -static_cast<png_int_32>(dib.stride());
    if (!png_image_finish_read(image.get(), nullptr, dib.bits(), stride, nullptr)) return Fail(ImagingError::kCorrupt);
    ConvertProfileToSrgb(dib, IccProfile(bytes));
    return dib;
  }
  // libpng would blend in linear light; translucent pixels are laid on white
  // as stored, the way the picture's own samples are meant to be seen.
  image->format = PNG_FORMAT_BGRA;
  // The BGRA buffer is packed tightly, four bytes a pixel, with the first row first.
  const std::size_t rowBytes = std::size_t{image->width} * 4;
  const auto pixelBytes = CheckedMul(rowBytes, std::size_t{image->height});
  // Guards the temporary buffer against overflow and the same allocation limit as the picture.
  if (!pixelBytes || static_cast<std::int64_t>(*pixelBytes) > limits.maxAllocation) return Fail(ImagingError::kTooLarge);
  std::vector<std::uint8_t> pixels(*pixelBytes);
  if (!png_image_finish_read(image.get(), nullptr, pixels.data(), static_cast<png_int_32>(rowBytes), nullptr)) {
    return Fail(ImagingError::kCorrupt);
  }
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    // Each BGRA row is composited into the matching picture row.
    LayOnWhite(in, dib.width(), dib.row(y));
  }
  ConvertProfileToSrgb(dib, IccProfile(bytes));
  return dib;
}

Result<std::vector<std::uint8_t>, ImagingError> wrpngstreamdib(const PackedDib& dib, int bits) {
  PackedDib holder;
  const PackedDib* source = DibForDepth(dib, bits, holder);
  // Refuses depths other than 1, 4, 8 and 24, and a null source.
  if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return Fail(ImagingError::kUnsupported);
  PngImage image = NewPngImage();
  image->width = static_cast<png_uint_32>(source->width());
  image->height = static_cast<png_uint_32>(source->height());

  std::vector<std::uint8_t> indices;
  std::vector<std::uint8_t> colourMap;
  const void* pixels = source->bits();
  // Negative stride reads the rows bottom-up, as the picture keeps them, mirroring the reader.
  png_int_32 stride = -static_cast<png_int_32>(source->stride());
  if (bits == 24) {
    image->format = PNG_FORMAT_BGR;
  } else {
    // The simplified writer takes one byte per index and picks the file's
    // depth from the number of colours.
    image->format = PNG_FORMAT_BGR_COLORMAP;
    const auto table = source->colourTable();
    image->colormap_entries = static_cast<png_uint_32>(table.size());
    // Colour-map entries go in blue, green, red order to match PNG_FORMAT_BGR_COLORMAP.
    for (const RgbQuad& entry : table) colourMap.insert(colourMap.end(), {entry.blue, entry.green, entry.red});
    const auto width = static_cast<std::size_t>(source->width());
    // One index byte per pixel, picture row 0 first, so the stride is simply the width.
    indices.resize(width * static_cast<std::size_t>(source->height()));
    for (std::int32_t y = 0; y < source->height(); ++y) {
      for (std::int32_t x = 0; x < source->width(); ++x) {
        indices[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(PixelIndex(source->row(y), x, bits));
      }
    }
    pixels = indices.data();
    stride = static_cast<png_int_32>(width);
  }
  png_alloc_size_t size = 0;
  // The first call only measures the encoded size; the second writes into a buffer of that size.
  if (!png_image_write_get_memory_size(*image, size, 0, pixels, stride,
                                       colourMap.empty() ? nullptr : colourMap.data())) {
    return Fail(ImagingError::kCannotWrite);
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(image.get(), out.data(), &size, 0, pixels, stride,
                                 colourMap.empty() ? nullptr : colourMap.data())) {
    return Fail(ImagingError::kCannotWrite);
  }
  // Trims the buffer to the bytes actually written.
  out.resize(size);
  return out;
}

Result<PackedDib, ImagingError> rdpngfiledib(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return rdpngstreamdib(*bytes, limits);
}

Status<ImagingError> wrpngfiledib(const std::string& path, int bits, const PackedDib& dib) {
  return WriteEncoded(path, wrpngstreamdib(dib, bits));
}

}  // namespace orvane
