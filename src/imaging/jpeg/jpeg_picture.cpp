/*
 * Decodes JPEG files and memory buffers into 24-bit bottom-up pictures, and encodes 24-bit
 * pictures back to JPEG. Both decode paths open a JpegDecoder, read its parameters and pick a DCT
 * reduction. They then share DecodeIntoDib, which allocates the picture and has the decoder write
 * rows into it. The file path also records the shown size, recolours tagged pictures while rows
 * arrive, and turns the result upright.
 */
#include "imaging/jpeg/jpeg_picture.h"

#include "imaging/decode_reduction.h"
#include "imaging/formats/matrix_shaper_to_srgb.h"
#include "imaging/formats/parallel_srgb_conversion.h"
#include "imaging/jpeg/jpeg_encoder.h"
#include "imaging/orientation.h"

#include <optional>

namespace orvane {
namespace {

ImagingError ErrorOf(JpegStatus status) {
  switch (status) {
    case JpegStatus::kNotAJpeg: return ImagingError::kNotAJpeg;
    case JpegStatus::kCannotOpen: return ImagingError::kCannotOpen;
    case JpegStatus::kTooLarge: return ImagingError::kTooLarge;
    // Any status not listed, kDataError included, becomes kCorrupt.
    default: return ImagingError::kCorrupt;
  }
}

// Reads the image at `reduction` into a new bottom-up picture.
Result<PackedDib, ImagingError> DecodeIntoDib(JpegDecoder& decoder, int reduction, const ImageLimits& limits,
                                              bool* truncated, DecodedRowsObserver* observer = nullptr) {
  const PictureSize size = decoder.OutputSize(reduction);
  if (!limits.admits(size.width, size.height)) return Fail(ImagingError::kTooLarge);
  if (!decoder.DataBacksImage()) return Fail(ImagingError::kCorrupt);
  PackedDib dib = NewDib({}, size.width, size.height, 24, limits);
  // NewDib gives an empty picture both past the limits and when allocation fails, so either case
  // is reported as kTooLarge.
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  if (observer) observer->Begin(dib);
  // The decoder writes rows top-down. It starts at row(0), the top row, which sits at the end of
  // the bottom-up block, and steps by minus the stride. With height 3 and stride 12, rows land at
  // pixel offsets 24, 12 and 0.
  const JpegRows rows{dib.row(0), -static_cast<std::ptrdiff_t>(dib.stride()), observer};
  const JpegStatus status = decoder.ReadImage(reduction, JpegConversion::kToBgr, rows);
  // kDataError keeps the picture: the rows decoded before the break stay, and the caller learns of
  // it through `truncated`.
  if (status != JpegStatus::kOk && status != JpegStatus::kDataError) {
    // The observer was begun on this picture, so it is told that no more rows come.
    if (observer) observer->Abandon();
    return Fail(ErrorOf(status));
  }
  *truncated = status == JpegStatus::kDataError;
  return dib;
}

}  // namespace

Result<JpegPicture, ImagingError> DecodeJpegFile(const std::string& path, int reduction, PictureSize thumbTarget,
                                                 PictureInfoSink& sink, const ImageLimits& limits,
                                                 DecodedRowsObserver* observer) {
  JpegDecoder decoder(limits);
  JpegParameters parameters;
  JpegStatus status = decoder.OpenFile(path);
  if (status == JpegStatus::kOk) status = decoder.ReadParameters(&parameters);
  if (status != JpegStatus::kOk) return Fail(ErrorOf(status));

  // The sink and the reduction use the shown size, with sides swapped for orientations 5 to 8, so
  // the thumbnail target is matched against the upright picture.
  const PictureSize shown = ShownSize(parameters.width, parameters.height, parameters.orientation);
  sink.RecordPictureInfo(path, "JPEG", shown.width, 8 * parameters.components, shown.height);
  if (reduction != 1) reduction = ChooseDecodeReduction(shown.width, shown.height, thumbTarget);

  JpegPicture picture;
  picture.parameters = parameters;
  // Saved markers go with the decode's memory, so the profile is taken first.
  const auto toSrgb = MatrixShaperToSrgb::FromProfile(decoder.IccProfile());
  // A tagged picture is converted while the decode goes on; a watcher of
  // final rows then sees none, nor of a picture turned afterwards.
  std::optional<ParallelSrgbConversion> conversion;
  DecodedRowsObserver* rows = nullptr;
  if (toSrgb)
    rows = &conversion.emplace(*toSrgb);
  else if (parameters.orientation <= 1 || parameters.orientation > 8)
    rows = observer;
  auto dib = DecodeIntoDib(decoder, reduction, limits, &picture.truncated, rows);
  if (!dib) return Fail(dib.error());
  // Finish runs only after a successful decode; on failure DecodeIntoDib has already told the
  // conversion to abandon.
  if (conversion) conversion->Finish();
  picture.dib = ApplyOrientation(std::move(dib.value()), parameters.orientation);
  return picture;
}

Result<PackedDib, ImagingError> DecodeJpegBuffer(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                                 PictureSize covering) {
  JpegDecoder decoder(limits);
  JpegParameters parameters;
  JpegStatus status = decoder.OpenMemory(bytes);
  if (status == JpegStatus::kOk) status = decoder.ReadParameters(&parameters, false);
  if (status != JpegStatus::kOk) return Fail(ErrorOf(status));
  // The reduction comes from the stored size because a buffer picture is never turned; an unset
  // `covering` (width 0) decodes at full size.
  const int reduction =
      covering.width > 0 ? ChooseDecodeReduction(parameters.width, parameters.height, covering) : 1;
  bool truncated = false;
  // The truncation flag is dropped, so a broken stream still returns its decoded rows as a
  // success.
  return DecodeIntoDib(decoder, reduction, limits, &truncated);
}

std::size_t EncodeJpegBuffer(const PackedDib& dib, std::span<std::uint8_t> buffer) {
  // Any depth other than 24 returns 0, the same result as a failed encode.
  if (dib.bitsPerPixel() != 24) return 0;
  return EncodeJpegInto(dib, 80, buffer);
}

}  // namespace orvane
