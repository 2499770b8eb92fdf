#include "imaging/formats/modern_picture_reader.h"

#include <algorithm>
#include <span>

#include "imaging/decode_reduction.h"
#include "imaging/formats/formats_block.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/processing/scale_dib.h"

namespace orvane {
namespace {

constexpr const char* kRead = "orvane_formats_read";

// The picture shrunk by the largest of 8, 4, 2 that still covers `target`,
// for readers whose codec cannot decode reduced; the picture itself otherwise.
PackedDib ShrinkTowards(PackedDib dib, PictureSize target) {
  const int reduction = ChooseDecodeReduction(dib.width(), dib.height(), target);
  if (reduction <= 1) return dib;
  const std::int32_t w = std::max(1, dib.width() / reduction), h = std::max(1, dib.height() / reduction);
  auto scaled = ScaleDib(dib, w, h, 24);
  return scaled ? std::move(*scaled) : std::move(dib);
}

// What the module's JPEG previews are decoded for.
struct PreviewDecode {
  ImageLimits limits;
  PictureSize covering;  // empty for the full size
};

int DecodeJpegForModule(void* context, const std::uint8_t* bytes, std::size_t size, OrvaneFormatsBlock* picture) {
  const auto& asked = *static_cast<const PreviewDecode*>(context);
  auto dib = DecodeJpegBuffer(std::span<const std::uint8_t>(bytes, size), asked.limits, asked.covering);
  if (!dib || dib->empty()) return 0;
  *picture = HandOverDib(std::move(*dib));
  return 1;
}

}  // namespace

ModuleIdentity FormatsModuleIdentity() {
  return {kFormatsModuleFileName, "orvane_formats_module_version", ORVANE_FORMATS_MODULE_VERSION, {kRead},
          "HEIC, AVIF, JPEG XL and camera RAW pictures are not shown"};
}

ProgramModule& ProgramFormatsModule() {
  // Thumbnail threads may read pictures up to the end of the process.
  static ProgramModule* const module = new ProgramModule(FormatsModuleIdentity(), ProgramModuleFolders(), true);
  return *module;
}

ReadResult ReadModernPicture(OrvaneFormat format, const std::string& path, const PictureRequest& request,
                             ProgramModule& module) {
  const auto read = reinterpret_cast<OrvaneFormatsReadCall>(module.call(kRead));
  if (!read) return Fail(ImagingError::kNoReader);
  const ImageLimits& limits = request.limits;
  // A preview may be stored turned; a square of the target's longer side covers it either way.
  const int side = std::max(request.target.width, request.target.height);
  PreviewDecode previewDecode{limits, request.fullSize ? PictureSize{} : PictureSize{side, side}};
  const OrvaneFormatsRequest asked{request.fullSize ? 1 : 0, request.target.width, request.target.height,
                                   limits.maxWidth, limits.maxHeight, limits.maxPixels, limits.maxAllocation,
                                   &previewDecode, DecodeJpegForModule};
  OrvaneFormatsPicture made{};
  if (const int failed = read(static_cast<int>(format), path.c_str(), &asked, &made)) {
    const bool known = failed > 0 && failed - 1 <= static_cast<int>(ImagingError::kCannotWrite);
    return Fail(known ? static_cast<ImagingError>(failed - 1) : ImagingError::kCorrupt);
  }
  PackedDib dib = AdoptDib(made.dib);
  if (dib.empty()) return Fail(ImagingError::kCorrupt);
  ReadPicture picture;
  picture.dib = made.shrink && !request.fullSize ? ShrinkTowards(std::move(dib), request.target) : std::move(dib);
  picture.width = made.width;
  picture.height = made.height;
  picture.bits = made.bits;
  return picture;
}

}  // namespace orvane
