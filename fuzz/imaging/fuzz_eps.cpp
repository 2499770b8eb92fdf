// EPS files with a binary header and a TIFF preview.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/readers/eps_reader.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const ImageLimits limits = FuzzLimits();
  auto picture = DecodeEpsPreview(std::span<const std::uint8_t>(data, size), limits);
  if (picture) CheckPicture(picture->dib, limits);
  return 0;
}
