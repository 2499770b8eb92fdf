#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"
#include "imaging/decoders/image_format.h"
#include "imaging/decoders/image_graphic.h"
#include "imaging/image_limits.h"
#include "imaging/packed_dib.h"

namespace orvane {

// A picture decoded by one of the registered decoders, as the loader records
// and hands it on.
struct RegisteredPicture {
  PackedDib dib;           // 24 bits per pixel
  std::string typeName;    // up to four characters of the extension, upper case
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bits = 0;            // the decoded bitmap's depth: 1, 4, 8, 24 or 32
};

// "PSD" for "/a/b.psd"; up to four characters after the last dot, upper case.
std::string PictureTypeName(const std::filesystem::path& file);

// Decodes bytes with the registered decoder that recognises their content
// (the type name is left empty: the caller knows the file's name).
Result<RegisteredPicture, ImageGraphicError> DecodeRegisteredPicture(
    std::span<const std::uint8_t> bytes, const PictureFormat& formats = ImageFormatRegistry(),
    const ImageLimits& limits = DefaultImageLimits());

// The "gif" and "psd" readers: the file's content picks the decoder, not its extension.
Result<RegisteredPicture, ImageGraphicError> LoadRegisteredPicture(
    const std::filesystem::path& file, const PictureFormat& formats = ImageFormatRegistry(),
    const ImageLimits& limits = DefaultImageLimits());

}  // namespace orvane
