// TIFF files and the tag access on them (the last byte picks the reduction).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/codec/tiff_codec.h"
#include "imaging/codec/tiff_tags.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 2) return 0;
  const ImageLimits limits = FuzzLimits();
  std::vector<std::uint8_t> bytes(data, data + size - 1);
  readtagstream(bytes, 258);
  writetagstream(bytes, 277, 1);
  auto picture = readtiffstream(bytes, 1 + data[size - 1] % 4, limits);
  if (picture) {
    CheckPicture(picture->dib, limits);
    if (picture->orientation < 1 || picture->orientation > 8) __builtin_trap();
  }
  return 0;
}
