// Photo CD image packs. Real ones are at least 784 KiB; the input is the
// head of the file and, when the first byte is odd, gets padded to that size
// so the pixel path runs too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <algorithm>
#include <vector>

#include "imaging/codec/pcd_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 1) return 0;
  std::vector<std::uint8_t> bytes(data, data + size);
  if (data[0] & 1) {
    // Pad by repeating the input, so the pixels are fuzzed as well.
    const std::size_t full = 0x30000 + 256 * 2304;
    bytes.resize(std::max(full, size));
    for (std::size_t i = size; i < full; i += size) {
      std::copy(data, data + std::min(size, full - i), bytes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  auto dib = rdpcdstreamdib(bytes, (data[0] >> 1) % 3);
  if (dib) CheckPicture(*dib, FuzzLimits());
  return 0;
}
