/*
 * Decodes an AVIF file held in memory with libavif. It parses the container under the caller's
 * limits, checks the claimed size and then decodes the first image to 8-bit RGB or RGBA rows. The
 * rows are packed, converted from any embedded colour profile to sRGB, and turned upright by the
 * container's rotation and mirror properties.
 */
#include "imaging/formats/avif_reader.h"

#include <avif/avif.h>

#include <memory>
#include <span>

#include "imaging/file_bytes.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/formats/rgb_rows.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

// Lets unique_ptr destroy the decoder on every return path.
struct DecoderDestroy {
  void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};

// Frees the converted pixels on every return path, including after a failed conversion.
struct RgbPixels {
  avifRGBImage rgb{};
  ~RgbPixels() { avifRGBImageFreePixels(&rgb); }
};

// 'irot' turns anticlockwise by quarters, then 'imir' mirrors: both as EXIF orientations.
PackedDib Transformed(PackedDib dib, const avifImage& image) {
  if (image.transformFlags & AVIF_TRANSFORM_IROT) {
    // The angle's low two bits pick an entry: angle 1 gives orientation 8, and angle 2 gives 3.
    static constexpr int kByQuarters[] = {kOrientationNormal, 8, 3, 6};
    dib = ApplyOrientation(std::move(dib), kByQuarters[image.irot.angle & 3]);
  }
  // Mirroring is applied after the rotation.
  if (image.transformFlags & AVIF_TRANSFORM_IMIR) dib = ApplyOrientation(std::move(dib), image.imir.mode ? 2 : 4);
  return dib;
}

}  // namespace

ModernReadResult ReadAvifPicture(const std::string& path, const PictureRequest& request) {
  auto bytes = ReadFileBytes(path, request.limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  std::unique_ptr<avifDecoder, DecoderDestroy> decoder(avifDecoderCreate());
  if (!decoder) return Fail(ImagingError::kCorrupt);
  // During parsing, the limit is the pixel cap, bounded to what the 32-bit field can hold.
  decoder->imageSizeLimit = static_cast<std::uint32_t>(std::min<std::int64_t>(request.limits.maxPixels, UINT32_MAX));
  decoder->imageDimensionLimit = static_cast<std::uint32_t>(CodecSideLimit(request.limits));
  decoder->imageCountLimit = 1;
  decoder->ignoreXMP = AVIF_TRUE;
  if (avifDecoderSetIOMemory(decoder.get(), bytes->data(), bytes->size()) != AVIF_RESULT_OK ||
      avifDecoderParse(decoder.get()) != AVIF_RESULT_OK) {
    return Fail(ImagingError::kCorrupt);
  }
  const avifImage& header = *decoder->image;
  if (!AdmitsClaimedPicture(bytes->size(), header.width, header.height, request.limits)) {
    return Fail(ImagingError::kTooLarge);
  }
  // The AV1 frames inside may claim more than the container does; the AV1
  // decoder sizes its buffers by them, so it gets the admitted size as its limit.
  decoder->imageSizeLimit = header.width * header.height;
  if (avifDecoderNextImage(decoder.get()) != AVIF_RESULT_OK) return Fail(ImagingError::kCorrupt);
  const avifImage& image = *decoder->image;
  const bool alpha = image.alphaPlane != nullptr;
  RgbPixels pixels;
  avifRGBImageSetDefaults(&pixels.rgb, &image);
  // Alpha gets four bytes per pixel, otherwise three, with 8 bits per channel whatever the source
  // depth.
  pixels.rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
  pixels.rgb.depth = 8;
  avifRGBImageAllocatePixels(&pixels.rgb);
  if (!pixels.rgb.pixels || avifImageYUVToRGB(&image, &pixels.rgb) != AVIF_RESULT_OK) {
    return Fail(ImagingError::kCorrupt);
  }
  auto dib = PackRgbRows(pixels.rgb.pixels, pixels.rgb.rowBytes, static_cast<std::int32_t>(pixels.rgb.width),
                         static_cast<std::int32_t>(pixels.rgb.height), alpha ? 4 : 3, request.limits);
  if (!dib) return Fail(dib.error());
  // The colour profile is applied before the transforms.
  ConvertProfileToSrgb(*dib, std::span<const std::uint8_t>(image.icc.data, image.icc.size));
  PackedDib upright = Transformed(std::move(*dib), image);
  ModernPicture picture;
  picture.width = upright.width();
  picture.height = upright.height();
  // Reports the source depth, not that of the 8-bit pixels: a 10-bit picture with alpha gives 40.
  picture.bits = static_cast<int>(image.depth) * (alpha ? 4 : 3);
  picture.dib = std::move(upright);
  picture.shrink = !request.fullSize;
  return picture;
}

}  // namespace orvane
