// PCX files.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/codec/pcx_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const ImageLimits limits = FuzzLimits();
  // PCX takes no options byte, so the whole input is the file; any picture returned must pass
  // CheckPicture.
  auto dib = rdpcxstreamdib(std::span<const std::uint8_t>(data, size), limits);
  if (dib) CheckPicture(*dib, limits);
  return 0;
}
