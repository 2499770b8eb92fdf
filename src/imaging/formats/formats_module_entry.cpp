// The formats module: the readers of HEIF, AVIF, JPEG XL and camera RAW
// behind the plain calls of formats_module_interface.h.
#include <iterator>
#include <span>
#include <string>

#include "imaging/formats/avif_reader.h"
#include "imaging/formats/formats_block.h"
#include "imaging/formats/formats_module_interface.h"
#include "imaging/formats/heif_reader.h"
#include "imaging/formats/jxl_reader.h"
#include "imaging/formats/raw_reader.h"

// Default visibility lets the loader find the exported calls by name in the shared library.
#define ORVANE_FORMATS_MODULE_EXPORT __attribute__((visibility("default")))

namespace orvane {
namespace {

// In the order of OrvaneFormat.
constexpr ModernReadResult (*kReaders[])(const std::string&, const PictureRequest&) = {
    ReadHeifPicture, ReadAvifPicture, ReadJxlPicture, ReadRawPicture};

// Rebuilds the program's PictureRequest from the plain C request. The JPEG decoder becomes a
// closure over `asked`, so it is only usable while that request lives, as it does throughout
// orvane_formats_read.
PictureRequest RequestOf(const OrvaneFormatsRequest& asked) {
  PictureRequest request;
  request.fullSize = asked.full_size != 0;
  request.target = {asked.target_width, asked.target_height};
  request.limits = {asked.max_width, asked.max_height, asked.max_pixels, asked.max_allocation};
  request.decodeJpeg = [&asked](std::span<const std::uint8_t> bytes,
                                const ImageLimits&) -> Result<PackedDib, ImagingError> {
    OrvaneFormatsBlock block{};
    // A missing callback and a refusal both give kCorrupt.
    if (!asked.decode_jpeg || !asked.decode_jpeg(asked.context, bytes.data(), bytes.size(), &block)) {
      return Fail(ImagingError::kCorrupt);
    }
    // The block was made on the program's side and is freed through the release call it came with.
    PackedDib dib = AdoptDib(block);
    if (dib.empty()) return Fail(ImagingError::kCorrupt);
    return dib;
  };
  return request;
}

}  // namespace
}  // namespace orvane

extern "C" ORVANE_FORMATS_MODULE_EXPORT int orvane_formats_module_version(void) {
  return ORVANE_FORMATS_MODULE_VERSION;
}

extern "C" ORVANE_FORMATS_MODULE_EXPORT int orvane_formats_read(int format, const char* path,
                                                                const OrvaneFormatsRequest* request,
                                                                OrvaneFormatsPicture* picture) {
  using orvane::ImagingError;
  // A format outside kReaders' four entries, or any null pointer, gives kUnsupported.
  if (format < 0 || format >= static_cast<int>(std::size(orvane::kReaders)) || !path || !request || !picture) {
    return 1 + static_cast<int>(ImagingError::kUnsupported);
  }
  auto read = orvane::kReaders[format](path, orvane::RequestOf(*request));
  // Errors cross as their enum value plus one, so that 0 stays success and the caller subtracts it
  // back.
  if (!read) return 1 + static_cast<int>(read.error());
  *picture = {orvane::HandOverDib(std::move(read->dib)), read->width, read->height, read->bits, read->shrink ? 1 : 0};
  return 0;
}
