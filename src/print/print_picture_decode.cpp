/*
 * Reads one picture for printing at a reduced scale. DecodeForPrint takes the file size and the
 * natural size from fileinfo, then derives a reduction from the print need and the pixel budget.
 * It loads through the context with the video reader switched off by WithoutVideo for the whole
 * call, and sets a thumbnail target only when the reduction is above 1. The decoded pixels or the
 * error go back in one DecodedPrintPicture.
 */
#include "print/print_picture_decode.h"

#include <filesystem>
#include <system_error>

#include "imaging/codec/file_info.h"
#include "imaging/load_picture.h"
#include "imaging/picture_size_reduction.h"
#include "print/picture_resolution.h"

namespace orvane {
namespace {

// The context's readers without the video one: a video is no picture to
// print, and its first frame is not worth starting FFmpeg for.
class WithoutVideo {
 public:
  // Points the context at a copy of its readers with no video reader; the destructor restores the
  // given pointer, so the copy must outlive every load made under it.
  explicit WithoutVideo(PictureLoadContext& context) : context_(context), given_(context.readers) {
    readers_ = *given_;
    readers_.videoFrame = nullptr;
    context.readers = &readers_;
  }
  ~WithoutVideo() { context_.readers = given_; }
  WithoutVideo(const WithoutVideo&) = delete;
  WithoutVideo& operator=(const WithoutVideo&) = delete;

 private:
  PictureLoadContext& context_;
  const PictureReaders* given_;
  PictureReaders readers_;
};

}  // namespace

DecodedPrintPicture DecodeForPrint(const std::string& path, const PrintNeed& need, PictureLoadContext& context) {
  DecodedPrintPicture out;
  out.path = path;
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  // An unreadable size is recorded as 0 rather than failing the read.
  out.fileBytes = ec ? 0 : static_cast<std::int64_t>(bytes);

  if (auto info = fileinfo(path); info && info->width > 0 && info->height > 0) {
    out.natural = {info->width, info->height};
    PictureSize pixels = need.pixels;
    if (need.perPicturePixel > 0) {
      // The decoder scales the need to the now known size, e.g. a natural 1000x800 with 2.5
      // printer pixels per picture pixel asks 2500x2000; the cast truncates.
      pixels = {static_cast<std::int32_t>(out.natural.width * need.perPicturePixel),
                static_cast<std::int32_t>(out.natural.height * need.perPicturePixel)};
    }
    out.reduction = ReductionFor(out.natural, pixels, need.budget);
  }
  const WithoutVideo pictureReaders(context);
  auto dib = [&] {
    if (out.reduction == 1) return LoadPictureDib(path, true, context);
    const ScopedThumbTarget target(context, ReducedSize(out.natural.width, out.natural.height, out.reduction));
    return LoadPictureDib(path, false, context);
  }();
  // Checked before the load result, so a video or page is reported as kUnsupported even when the
  // load itself failed.
  if (context.LastPictureType == "MEDIA" || context.LastPictureType == "HTM") {
    out.error = ImagingError::kUnsupported;
    return out;
  }
  if (!dib) {
    out.error = dib.error();
    return out;
  }
  out.dib = std::move(*dib);
  out.bits = context.LastPictureBits;
  // Without a size from fileinfo the decoded size stands in as the natural one, and the reduction
  // stays 1 since no target was set.
  if (out.natural.width <= 0) {
    out.natural = {out.dib.width(), out.dib.height()};
    out.reduction = 1;
  }
  return out;
}

}  // namespace orvane
