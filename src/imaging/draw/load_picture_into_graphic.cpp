/*
 * Loads a picture file's packed pixels, converts them to an RGB32 QImage and moves it into the
 * caller's image only when both steps succeed; a failed conversion reports kTooLarge.
 */
#include "imaging/draw/load_picture_into_graphic.h"

#include "imaging/draw/qimage_conversion.h"
#include "imaging/load_picture.h"

namespace orvane {

Status<ImagingError> LoadPictureIntoGraphic(const std::string& fileName, QImage& graphic,
                                            PictureLoadContext& context) {
  auto dib = LoadPictureDib(fileName, true, context);
  if (!dib) return Fail(dib.error());
  QImage image = ToQImage(*dib);
  if (image.isNull()) return Fail(ImagingError::kTooLarge);
  graphic = std::move(image);
  return {};
}

}  // namespace orvane
