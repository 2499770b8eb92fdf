/*
 * Turns a QImage into the bytes of a BMP or JPEG file through the program's own codecs, by way of
 * DibFromQImage. Any encoder failure prints a message and ends the process with status 1, so a
 * caller either gets bytes or the run stops.
 */
#include "picture_files.h"

#include <cstdio>
#include <cstdlib>

#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/draw/qimage_conversion.h"

namespace skingen {
namespace {

// Never returns: the tool exits at the first picture it cannot encode.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "skingen: %s\n", what);
  std::exit(1);
}

}  // namespace

std::vector<std::uint8_t> BmpFile(const QImage& picture) {
  // The second argument asks for 24 bits per pixel.
  auto bytes = orvane::wrbmpstreamdib(orvane::DibFromQImage(picture), 24);
  if (!bytes) Fail("cannot write a BMP file");
  return std::move(*bytes);
}

std::vector<std::uint8_t> JpegFile(const QImage& picture, int quality) {
  auto bytes = orvane::wrjpgstreamdib(orvane::DibFromQImage(picture), quality);
  if (!bytes) Fail("cannot write a JPEG file");
  return std::move(*bytes);
}

}  // namespace skingen
