#include "imaging/codec/png_codec.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "imaging/codec/codec_file.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

using PngImage = std::unique_ptr<png_image, void (*)(png_image*)>;

void FreePngImage(png_image* image) {
  png_image_free(image);
  delete image;
}

PngImage NewPngImage() {
  auto* image = new png_image;
  std::memset(image, 0, sizeof *image);
  image->version = PNG_IMAGE_VERSION;
  return PngImage(image, FreePngImage);
}

}  // namespace

Result<PackedDib, ImagingError> rdpngstreamdib(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Fail(ImagingError::kUnknownFormat);
  PngImage image = NewPngImage();
  if (!png_image_begin_read_from_memory(image.get(), bytes.data(), bytes.size())) {
    return Fail(ImagingError::kCorrupt);
  }
  if (!limits.admits(image->width, image->height)) return Fail(ImagingError::kTooLarge);
  PackedDib dib =
      NewDib({}, static_cast<std::int32_t>(image->width), static_cast<std::int32_t>(image->height), 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  image->format = PNG_FORMAT_BGR;
  const png_color white{255, 255, 255};
  // A negative stride has libpng fill the rows bottom-up, as the picture keeps them.
  const auto stride = -static_cast<png_int_32>(dib.stride());
  if (!png_image_finish_read(image.get(), &white, dib.bits(), stride, nullptr)) {
    return Fail(ImagingError::kCorrupt);
  }
  return dib;
}

Result<std::vector<std::uint8_t>, ImagingError> wrpngstreamdib(const PackedDib& dib, int bits) {
  PackedDib holder;
  const PackedDib* source = DibForDepth(dib, bits, holder);
  if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return Fail(ImagingError::kUnsupported);
  PngImage image = NewPngImage();
  image->width = static_cast<png_uint_32>(source->width());
  image->height = static_cast<png_uint_32>(source->height());

  std::vector<std::uint8_t> indices;
  std::vector<std::uint8_t> colourMap;
  const void* pixels = source->bits();
  png_int_32 stride = -static_cast<png_int_32>(source->stride());
  if (bits == 24) {
    image->format = PNG_FORMAT_BGR;
  } else {
    // The simplified writer takes one byte per index and picks the file's
    // depth from the number of colours.
    image->format = PNG_FORMAT_BGR_COLORMAP;
    const auto table = source->colourTable();
    image->colormap_entries = static_cast<png_uint_32>(table.size());
    for (const RgbQuad& entry : table) colourMap.insert(colourMap.end(), {entry.blue, entry.green, entry.red});
    const auto width = static_cast<std::size_t>(source->width());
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
  if (!png_image_write_get_memory_size(*image, size, 0, pixels, stride,
                                       colourMap.empty() ? nullptr : colourMap.data())) {
    return Fail(ImagingError::kCannotWrite);
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(image.get(), out.data(), &size, 0, pixels, stride,
                                 colourMap.empty() ? nullptr : colourMap.data())) {
    return Fail(ImagingError::kCannotWrite);
  }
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
