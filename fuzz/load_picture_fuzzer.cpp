// The general loader over any bytes, under the limits real loads use. The
// first byte picks the file's extension (and so the reader, or identification
// by contents) and full-size or reduced; the rest is the file.
// `scripts/dev fuzz load_picture` runs it with a 64 MB cap on any allocation:
// no file under 1 KB may make a load take more.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "imaging/fuzz_temp_folder.h"
#include "imaging/load_picture.h"
#include "imaging/packed_dib.h"

namespace {

// Every picture type the loader tells by extension, and names that leave it to the contents.
constexpr std::array<const char*, 21> kExtensions = {".jpg", ".gif", ".xar", ".psd", ".eps", ".ico", ".fpx",
                                                     ".bmp", ".tga", ".pcx", ".png", ".tif", ".pcd", ".jfif",
                                                     ".tiff", "",     ".heic", ".avif", ".webp", ".jxl", ".dng"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = orvane::FuzzTempFolder() + "/picture" + kExtensions[data[0] % kExtensions.size()];
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    if (!out) std::abort();
  }
  orvane::PictureLoadContext context;
  auto dib = orvane::LoadPictureDib(path, (data[0] & 0x80) != 0, context);
  ::unlink(path.c_str());
  if (!dib) return 0;
  if (dib->empty() || !context.limits.admits(dib->width(), dib->height())) std::abort();
  return 0;
}
