/*
 * Turns a picture file or a video frame into the bytes of a small BMP or JPEG thumbnail.
 * MakeThumbnail first tries a camera JPEG's embedded EXIF thumbnail. Otherwise it loads the file
 * reduced towards the target size, with InfoCatcher catching the file's type, size and depth. Both
 * paths, and MakeFrameThumbnail, end in EncodeThumbnail. The caller's scratch buffer, reused for
 * JPEG output, is the only state kept between calls.
 */
#include "browser/thumbnail_worker/thumbnail_maker.h"

#include <algorithm>

#include "imaging/codec/bmp_codec.h"
#include "imaging/file_extension.h"
#include "imaging/fit_size.h"
#include "imaging/jpeg/exif_thumbnail.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/load_picture.h"
#include "imaging/orientation.h"
#include "imaging/processing/depth_widening.h"
#include "imaging/processing/scale_dib.h"
#include "imaging/processing/sharpen.h"

namespace orvane {
namespace {

constexpr std::size_t kLargestBmpBlock = 2048;
constexpr std::int32_t kLargestFrameWidth = 2048;
constexpr std::int32_t kLargestFrameHeight = 1536;

// Keeps what the loader learns about the file, for the file's record.
class InfoCatcher final : public PictureInfoSink {
 public:
  void RecordPictureInfo(std::string_view, std::string_view typeName, std::int32_t width, int bits,
                         std::int32_t height) override {
    // A later report replaces an earlier one.
    info = PictureInfo{std::string(typeName), width, height, bits};
  }
  std::optional<PictureInfo> info;
};

// Fits, scales, sharpens and encodes a loaded 24-bit picture.
std::vector<std::uint8_t> EncodeThumbnail(PackedDib picture, const ThumbnailOptions& options,
                                          std::vector<std::uint8_t>& encoded) {
  const std::int32_t w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0) return {};
  // Example: 4000 × 3000 into 96 × 72 fits to 96 × 72. 4000 exceeds 1.1 × 96, so the picture is
  // scaled. It also exceeds 1.25 × 96 and has more than 15 bits, so it is sharpened when
  // HighQuality is set.
  const PictureSize fit = FitSize(FitMode::kInside, w, h, options.ThumbWidth, options.ThumbHeight);
  if (w > 1.1 * fit.width) {
    const int bits = picture.bitsPerPixel();
    // If scaling fails, the picture goes on at its loaded size.
    if (auto scaled = ScaleDib(picture, fit.width, fit.height, 24)) {
      picture = std::move(*scaled);
      if (bits > 15 && fit.width > 4 && fit.height > 4 && w > 1.25 * fit.width && options.HighQuality) {
        if (auto sharp = Better(picture, 5)) picture = std::move(*sharp);
      }
    }
  }
  // Only very small pictures become BMP files: a 96 × 72 24-bit picture needs 20736 bytes of
  // pixels alone, so it goes to JPEG.
  if (picture.block().size() <= kLargestBmpBlock) {
    auto bmp = wrbmpstreamdib(picture, 24);
    return bmp ? std::move(*bmp) : std::vector<std::uint8_t>();
  }
  // JPEG of a thumbnail never outgrows its pixels plus headers.
  const std::size_t capacity = std::max<std::size_t>(
      static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 3, 64 * 1024);
  // Example: 96 × 72 × 3 = 20736, which is raised to 65536. The buffer only grows, so the scratch
  // keeps its largest size for later files, and the returned vector copies only the n bytes
  // written.
  if (encoded.size() < capacity) encoded.resize(capacity);
  const std::size_t n = EncodeJpegBuffer(picture, std::span<std::uint8_t>(encoded.data(), capacity));
  return {encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool IsJpegName(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".jpg" || ext == ".jpeg" || ext == ".jfif";
}

// The camera's own thumbnail costs a few kilobytes of reading where even a 1/8 decode reads the whole file.
std::optional<MadeThumbnail> FromExifThumbnail(const std::string& path, const ThumbnailOptions& options,
                                               ThumbnailScratch& scratch) {
  // Non-JPEG names, a disabled option and a thumbnail that does not serve the size all fall
  // through to the full load.
  if (!options.ExifThumbnails || !IsJpegName(path)) return std::nullopt;
  auto thumbnail = ReadServingExifThumbnail(path, {options.ThumbWidth, options.ThumbHeight});
  if (!thumbnail) return std::nullopt;
  const JpegParameters& full = thumbnail->parameters;
  // The record gets the full picture's size as shown after orientation, not the embedded
  // thumbnail's size.
  const PictureSize shown = ShownSize(full.width, full.height, full.orientation);
  MadeThumbnail made;
  made.Info = PictureInfo{"JPEG", shown.width, shown.height, 8 * full.components};
  made.Bytes = EncodeThumbnail(std::move(thumbnail->dib), options, scratch.encoded);
  return made;
}

}  // namespace

MadeThumbnail MakeThumbnail(const std::string& path, const ThumbnailOptions& options, ThumbnailScratch& scratch) {
  // An EXIF result is final even when its encoding yields no bytes.
  if (auto made = FromExifThumbnail(path, options, scratch)) return std::move(*made);
  InfoCatcher catcher;
  PictureLoadContext context;
  context.ThumbTarget = {options.ThumbWidth, options.ThumbHeight};
  context.infoSink = &catcher;
  MadeThumbnail made;
  auto picture = LoadPictureDib(path, false, context);
  // The info is kept even when loading then fails, so the list still learns what the loader saw.
  made.Info = catcher.info;
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return made;
  made.Bytes = EncodeThumbnail(std::move(*picture), options, scratch.encoded);
  return made;
}

std::vector<std::uint8_t> MakeFrameThumbnail(const PackedDib& frame, const ThumbnailOptions& options) {
  if (frame.empty() || frame.width() <= 0 || frame.height() <= 0 || frame.width() > kLargestFrameWidth ||
      frame.height() > kLargestFrameHeight || frame.bitsPerPixel() > 32)
    return {};
  auto picture = DibToBgr24(frame);
  if (!picture) return {};
  std::vector<std::uint8_t> encoded;
  return EncodeThumbnail(std::move(*picture), options, encoded);
}

}  // namespace orvane
