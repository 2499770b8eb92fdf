/*
 * Chooses the writer by the lower-cased extension. ".tif" goes through a packed 24-bit DIB, and
 * the other four extensions go through the bitmap writer. Both use 24 bits and JPEG quality 80.
 */
#include "preview/editing/edited_picture_writer.h"

#include "imaging/bitmap_conversion.h"
#include "imaging/file_extension.h"
#include "imaging/save_picture.h"

namespace orvane {
namespace {

constexpr int kBits = 24;
constexpr int kJpegQuality = 80;

}  // namespace

bool IsWritableExtension(const std::string& fileName) {
  // Compared lower-cased, so "Photo.TIF" counts as ".tif".
  const std::string ext = LowerExtension(fileName);
  return ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".png" || ext == ".tif";
}

Status<ImagingError> WriteEditedPicture(const std::string& fileName, const Bitmap& picture) {
  // Nothing is written for an unknown extension.
  if (!IsWritableExtension(fileName)) return Fail(ImagingError::kUnsupported);
  // The bitmap writer has no TIFF case; the packed one does.
  if (LowerExtension(fileName) == ".tif") {
    const PackedDib dib = Dib24FromBitmap(picture);
    // A conversion that yields no DIB is reported as kTooLarge.
    if (dib.empty()) return Fail(ImagingError::kTooLarge);
    return SavePictureDib(fileName, dib, kBits, kJpegQuality);
  }
  return SavePictureBitmap(fileName, picture, kBits, kJpegQuality);
}

}  // namespace orvane
