#include "imaging/formats/raw_reader.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <span>
#include <utility>

#include "imaging/claimed_size.h"
#include "imaging/file_bytes.h"
#include "imaging/formats/embedded_thumbnail_fit.h"
#include "imaging/formats/rgb_rows.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

// A preview this large on its long side is good enough for the preview pane;
// older cameras keep only 160 x 120 ones, which are not.
constexpr int kLeastFullPreviewSide = 1024;

// libraw 0.20 overruns its buffer while unpacking a layered (planar) preview
// whose stored length disagrees with its size; which kind of preview a file
// holds is known only to a subclass before unpacking.
class CheckedRaw : public LibRaw {
 public:
  CheckedRaw() : LibRaw(LIBRAW_OPTIONS_NONE) {}
  bool PreviewIsLayered() const { return write_thumb == &CheckedRaw::layer_thumb; }
};

struct ProcessedFree {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// libraw's rotation code as an EXIF orientation.
int OrientationOfFlip(int flip) {
  switch (flip) {
    case 3: return 3;
    case 5: return 8;
    case 6: return 6;
    default: return kOrientationNormal;
  }
}

void IgnoreDataError(void*, const char*, const int) {}

Result<PackedDib, ImagingError> FromProcessed(const libraw_processed_image_t& image, const ImageLimits& limits) {
  if (image.bits != 8 || (image.colors != 1 && image.colors != 3)) return Fail(ImagingError::kUnsupported);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * image.colors;
  if (image.data_size < rowBytes * image.height) return Fail(ImagingError::kCorrupt);
  return PackRgbRows(image.data, rowBytes, image.width, image.height, image.colors, limits);
}

// The embedded preview, as stored (not yet turned).
Result<PackedDib, ImagingError> Preview(CheckedRaw& raw, const PictureRequest& request) {
  const ImageLimits& limits = request.limits;
  const libraw_thumbnail_t& thumb = raw.imgdata.thumbnail;
  if (thumb.twidth > 0 && thumb.theight > 0 && !limits.admits(thumb.twidth, thumb.theight)) {
    return Fail(ImagingError::kTooLarge);
  }
  if (raw.PreviewIsLayered()) return Fail(ImagingError::kUnsupported);
  if (raw.unpack_thumb() != LIBRAW_SUCCESS || !thumb.thumb || thumb.tlength == 0) return Fail(ImagingError::kCorrupt);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(thumb.thumb), thumb.tlength);
  if (thumb.tformat == LIBRAW_THUMBNAIL_JPEG) {
    return request.decodeJpeg ? request.decodeJpeg(bytes, limits) : Fail(ImagingError::kNoReader);
  }
  if (thumb.tformat != LIBRAW_THUMBNAIL_BITMAP) return Fail(ImagingError::kUnsupported);
  const int colours = thumb.tcolors == 1 ? 1 : 3;
  const std::size_t rowBytes = static_cast<std::size_t>(thumb.twidth) * colours;
  if (bytes.size() < rowBytes * thumb.theight) return Fail(ImagingError::kCorrupt);
  return PackRgbRows(bytes.data(), rowBytes, thumb.twidth, thumb.theight, colours, limits);
}

// The sensor data developed with the camera's white balance into sRGB, upright.
Result<PackedDib, ImagingError> Develop(LibRaw& raw, std::uint64_t fileBytes, const PictureRequest& request) {
  const libraw_image_sizes_t& sizes = raw.imgdata.sizes;
  // Raw samples take about a byte each even compressed, so a small file claiming many is a lie.
  if (!request.limits.admits(sizes.raw_width, sizes.raw_height) ||
      !StoredRowsSuffice(fileBytes, std::uint64_t{sizes.raw_width} * sizes.raw_height)) {
    return Fail(ImagingError::kTooLarge);
  }
  raw.imgdata.params.half_size = request.fullSize ? 0 : 1;
  raw.imgdata.params.use_camera_wb = 1;
  raw.imgdata.params.output_bps = 8;
  if (raw.unpack() != LIBRAW_SUCCESS || raw.dcraw_process() != LIBRAW_SUCCESS) return Fail(ImagingError::kCorrupt);
  int error = 0;
  std::unique_ptr<libraw_processed_image_t, ProcessedFree> image(raw.dcraw_make_mem_image(&error));
  if (!image || error != LIBRAW_SUCCESS || image->type != LIBRAW_IMAGE_BITMAP) return Fail(ImagingError::kCorrupt);
  return FromProcessed(*image, request.limits);
}

bool PreviewServes(const LibRaw& raw, const PictureRequest& request) {
  const libraw_thumbnail_t& thumb = raw.imgdata.thumbnail;
  const libraw_image_sizes_t& sizes = raw.imgdata.sizes;
  // The preview's kind is known only once it is unpacked; its size is known from the start.
  if (!request.fullSize) return EmbeddedThumbnailCovers(thumb.twidth, thumb.theight, sizes.width, sizes.height,
                                                        OrientationSwapsSides(OrientationOfFlip(sizes.flip))
                                                            ? PictureSize{request.target.height, request.target.width}
                                                            : request.target);
  const int longSide = std::max(thumb.twidth, thumb.theight);
  return longSide >= std::min<int>(kLeastFullPreviewSide, std::max(sizes.width, sizes.height));
}

}  // namespace

ModernReadResult ReadRawPicture(const std::string& path, const PictureRequest& request) {
  auto head = ReadFileHead(path, 0);
  if (!head) return Fail(head.error());
  auto raw = std::make_unique<CheckedRaw>();
  raw->set_dataerror_handler(IgnoreDataError, nullptr);
  raw->imgdata.params.max_raw_memory_mb =
      static_cast<unsigned>(std::max<std::int64_t>(1, request.limits.maxAllocation >> 20));
  const int opened = raw->open_file(path.c_str());
  if (opened == LIBRAW_FILE_UNSUPPORTED) return Fail(ImagingError::kUnsupported);
  if (opened != LIBRAW_SUCCESS) return Fail(ImagingError::kCorrupt);
  const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
  if (!request.limits.admits(sizes.width, sizes.height)) return Fail(ImagingError::kTooLarge);
  const int orientation = OrientationOfFlip(sizes.flip);

  ModernPicture picture;
  picture.shrink = !request.fullSize;
  const PictureSize shown = ShownSize(sizes.width, sizes.height, orientation);
  picture.width = shown.width;
  picture.height = shown.height;
  picture.bits = std::bit_width(static_cast<unsigned>(raw->imgdata.color.maximum));
  if (picture.bits <= 0) picture.bits = 24;

  if (PreviewServes(*raw, request)) {
    if (auto preview = Preview(*raw, request)) {
      picture.dib = ApplyOrientation(std::move(*preview), orientation);
      return picture;
    }
  }
  auto developed = Develop(*raw, head->fileSize, request);
  if (!developed) return Fail(developed.error());
  picture.dib = std::move(*developed);
  return picture;
}

}  // namespace orvane
