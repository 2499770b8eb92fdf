// Writes a camera-like DNG for the formats benchmark: the given JPEG, as it
// is, as the full-size preview, over 16-bit sensor data of the same size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>  // needs size_t and FILE first

#include "imaging/formats/minimal_dng.h"

namespace {

bool JpegSize(std::vector<std::uint8_t>& jpeg, int* width, int* height) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
  *width = static_cast<int>(info.image_width);
  *height = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_dng_photo PREVIEW.jpg OUT.dng\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<std::uint8_t> jpeg((std::istreambuf_iterator<char>(in)), {});
  int width = 0, height = 0;
  if (jpeg.empty() || !JpegSize(jpeg, &width, &height)) return 1;
  return orvane::test::WriteDngWithJpegPreview(argv[2], jpeg, width, height, 1, width, height) ? 0 : 1;
}
