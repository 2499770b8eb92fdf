#pragma once

// One reader of today's formats on arbitrary bytes. The readers open files
// by name (libraw reads its own), so the input is written to a file first;
// the last byte picks a full-size or a reduced load.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_limits.h"
#include "fuzz_temp_folder.h"
#include "imaging/formats/picture_request.h"
#include "imaging/jpeg/jpeg_picture.h"

namespace orvane {

inline int FuzzModernReader(ModernReadResult (*reader)(const std::string&, const PictureRequest&),
                            const char* extension, const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string path = FuzzTempFolder() + "/picture" + extension;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size - 1));
    if (!out) std::abort();
  }
  PictureRequest request;
  request.fullSize = (data[size - 1] & 1) != 0;
  request.target = {96, 72};
  request.limits = FuzzLimits();
  request.decodeJpeg = [](std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    return DecodeJpegBuffer(bytes, limits);
  };
  const auto picture = reader(path, request);
  ::unlink(path.c_str());
  if (picture) {
    CheckPicture(picture->dib, request.limits);
    if (picture->width <= 0 || picture->height <= 0) std::abort();
  }
  return 0;
}

}  // namespace orvane
