// PNG files through libpng's simplified reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/codec/png_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const ImageLimits limits = FuzzLimits();
  // The whole input is the file, with no options byte; a decoded picture must meet CheckPicture
  // under the fuzz limits.
  auto dib = rdpngstreamdib(std::span<const std::uint8_t>(data, size), limits);
  if (dib) CheckPicture(*dib, limits);
  return 0;
}
