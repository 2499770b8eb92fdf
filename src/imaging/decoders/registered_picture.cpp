/*
 * Finds the registered decoder that recognises the bytes' content, decodes with it, converts the
 * bitmap to a 24-bit DIB and records its size and depth. Each step that fails returns its own
 * ImageGraphicError. The file variant reads the file up to the allocation limit first and names
 * the result after its extension.
 */
#include "imaging/decoders/registered_picture.h"

#include <algorithm>
#include <cctype>

#include "imaging/bitmap_conversion.h"
#include "imaging/decoders/file_range.h"

namespace orvane {
namespace {

// Only a successful result gets a type name; an error passes through unchanged.
Result<RegisteredPicture, ImageGraphicError> Named(Result<RegisteredPicture, ImageGraphicError> picture,
                                                   const std::filesystem::path& file) {
  if (picture) picture->typeName = PictureTypeName(file);
  return picture;
}

}  // namespace

std::string PictureTypeName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // extension() keeps the dot and looks only past the last one: ".jpeg" gives "JPEG", and
  // "b.tar.gz" gives "GZ".
  if (!extension.empty()) extension.erase(0, 1);
  if (extension.size() > 4) extension.resize(4);
  // Each character goes through unsigned char before toupper, which is undefined for negative
  // values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

Result<RegisteredPicture, ImageGraphicError> DecodeRegisteredPicture(std::span<const std::uint8_t> bytes,
                                                                     const PictureFormat& formats,
                                                                     const ImageLimits& limits) {
  ByteReader stream(bytes);
  const ImageGraphicClass* graphicClass = formats.FindByContent(stream);
  if (!graphicClass) return Fail(ImageGraphicError::kUnrecognised);
  auto graphic = graphicClass->create();
  // Limits are set before LoadFromStream, the step they apply to.
  graphic->SetLimits(limits);
  if (auto status = graphic->LoadFromStream(stream); !status) return Fail(status.error());
  // A load can report success yet leave the bitmap empty, for example a PSD whose headers cannot
  // be read.
  if (graphic->empty()) return Fail(ImageGraphicError::kNoPicture);
  RegisteredPicture picture;
  picture.dib = Dib24FromBitmap(*graphic);
  // An empty conversion result is reported as too large.
  if (picture.dib.empty()) return Fail(ImageGraphicError::kTooLarge);
  picture.width = graphic->width();
  picture.height = graphic->height();
  picture.bits = graphic->bitsPerPixel();
  return picture;
}

Result<RegisteredPicture, ImageGraphicError> LoadRegisteredPicture(const std::filesystem::path& file,
                                                                   const PictureFormat& formats,
                                                                   const ImageLimits& limits) {
  // The read is capped at the allocation limit, so a larger file is not read in full.
  const auto maxBytes = static_cast<std::uint64_t>(limits.maxAllocation);
  auto bytes = ReadFileRange(file, 0, maxBytes, true);
  if (!bytes) return Fail(ImageGraphicError::kFileUnreadable);
  return Named(DecodeRegisteredPicture(*bytes, formats, limits), file);
}

}  // namespace orvane
