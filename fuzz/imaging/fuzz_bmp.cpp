// BMP files (the last byte picks the reduction).
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/codec/bmp_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  // Needs at least one file byte besides the options byte.
  if (size < 2) return 0;
  const ImageLimits limits = FuzzLimits();
  // The last byte is not part of the file; 1 + byte % 4 gives a reduction from 1 to 4, so 0x07
  // gives 4.
  auto dib = rdbmpstreamdib(std::span<const std::uint8_t>(data, size - 1), 1 + data[size - 1] % 4, limits);
  if (dib) CheckPicture(*dib, limits);
  return 0;
}
