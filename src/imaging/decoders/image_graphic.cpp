/*
 * Holds the shared decoder pieces: error texts, the properties reset each decoder's
 * ReadImageProperties runs first, copying of pictures, and a file check that runs a class's stream
 * test on the file's first bytes.
 */
#include "imaging/decoders/image_graphic.h"

#include "imaging/decoders/file_range.h"

namespace orvane {

std::string ImageGraphicErrorText(ImageGraphicError error, std::string_view formatName) {
  switch (error) {
    case ImageGraphicError::kUnrecognised: return "no decoder recognises the picture";
    case ImageGraphicError::kInvalidFormat:
      return "Cannot load image. Invalid or unexpected " + std::string(formatName) + " image format.";
    case ImageGraphicError::kTooLarge: return "picture larger than the image limits";
    case ImageGraphicError::kColorConversion: return "unsupported colour layout";
    case ImageGraphicError::kUnsupported: return "unsupported picture kind";
    case ImageGraphicError::kFileUnreadable: return "file cannot be read";
    case ImageGraphicError::kNoPicture: return "the file holds no picture";
  }
  // Reached only for a value outside the listed errors.
  return "picture error";
}

bool DecodedPicture::ReadImageProperties(ByteReader&, int) {
  // Subclasses call this first, then read their header and store their own values.
  properties_ = ImageProperties{};
  properties_.gamma = 1.0;
  return false;
}

// Assigns only the Bitmap part, so the properties stay as they were.
void DecodedPicture::Assign(const Bitmap& source) { static_cast<Bitmap&>(*this) = source; }

void DecodedPicture::Assign(const DecodedPicture& source) {
  Assign(static_cast<const Bitmap&>(source));
  properties_ = source.properties_;
}

bool CanLoadFile(const ImageGraphicClass& graphicClass, const std::filesystem::path& file) {
  auto head = ReadFileHead(file);
  if (!head) return false;
  ByteReader stream(*head);
  // The test sees only the first kFileHeadBytes of the file.
  return graphicClass.canLoadStream(stream);
}

}  // namespace orvane
