// Colour profiles (formats/icc_to_srgb.h) of arbitrary bytes applied to a
// small picture: a damaged profile changes nothing, a usable one only colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_limits.h"
#include "imaging/formats/icc_to_srgb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  PackedDib dib = NewDib({}, 7, 5, 24);
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    for (std::int32_t x = 0; x < 3 * dib.width(); ++x) dib.row(y)[x] = static_cast<std::uint8_t>(37 * x + 11 * y);
  }
  ConvertProfileToSrgb(dib, std::span<const std::uint8_t>(data, size));
  CheckPicture(dib, FuzzLimits());
  if (dib.width() != 7 || dib.height() != 5) std::abort();
  return 0;
}
