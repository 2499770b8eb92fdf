/*
 * Finds a JPEG's EXIF thumbnail and decodes it only when it serves the target: the full file's
 * parameters give its size and orientation, the thumbnail's header alone gives its size, and only
 * a thumbnail that passes EmbeddedThumbnailServes is decoded, converted with the main file's ICC
 * profile and turned upright.
 */
#include "imaging/jpeg/exif_thumbnail.h"

#include <span>
#include <vector>

#include "imaging/formats/embedded_thumbnail_fit.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/jpeg/exif_block.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

// The JPEG bytes of the thumbnail inside an EXIF block (IFD 1).
std::vector<std::uint8_t> ThumbnailBytes(std::span<const std::uint8_t> exif) {
  if (exif.empty()) return {};
  const ExifDataHandle data = LoadExifBlock(exif);
  if (!data) return {};
  // An empty vector stands for no thumbnail: the caller then returns nullopt.
  if (!data->data || data->size == 0) return {};
  return {data->data, data->data + data->size};
}

}  // namespace

std::optional<ExifThumbnail> ReadServingExifThumbnail(const std::string& path, PictureSize target,
                                                      const ImageLimits& limits) {
  JpegDecoder decoder(limits);
  ExifThumbnail thumbnail;
  if (decoder.OpenFile(path) != JpegStatus::kOk || decoder.ReadParameters(&thumbnail.parameters) != JpegStatus::kOk) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes = ThumbnailBytes(decoder.ExifBlock());
  if (bytes.empty()) return std::nullopt;
  // A second decoder reads the thumbnail's header from memory, leaving the first one holding the
  // main file's EXIF block and profile.
  JpegDecoder small(limits);
  JpegParameters stored;
  if (small.OpenMemory(bytes) != JpegStatus::kOk || small.ReadParameters(&stored, false) != JpegStatus::kOk) {
    return std::nullopt;
  }
  // Both are stored the same way round, so their shapes compare as stored; the target as shown.
  const JpegParameters& full = thumbnail.parameters;
  const bool swaps = OrientationSwapsSides(full.orientation);
  // Orientation 6, for example, turns a 96 x 72 target into 72 x 96 to be compared with stored
  // sizes.
  const PictureSize storedTarget = swaps ? PictureSize{target.height, target.width} : target;
  if (!EmbeddedThumbnailServes(stored.width, stored.height, full.width, full.height, storedTarget)) {
    return std::nullopt;
  }
  auto dib = DecodeJpegBuffer(bytes, limits);
  if (!dib) return std::nullopt;
  // The ICC profile is taken from the main file, not the thumbnail.
  ConvertProfileToSrgb(*dib, decoder.IccProfile());
  // thumbnail.parameters still hold the full picture's header, so the caller sees the main
  // picture's size alongside the thumbnail's pixels.
  thumbnail.dib = ApplyOrientation(std::move(*dib), full.orientation);
  return thumbnail;
}

}  // namespace orvane
