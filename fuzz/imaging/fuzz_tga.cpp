// TGA files (no signature, so every input is a candidate).
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/codec/tga_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const ImageLimits limits = FuzzLimits();
  auto dib = rdtgastreamdib(std::span<const std::uint8_t>(data, size), limits);
  if (dib) CheckPicture(*dib, limits);
  return 0;
}
