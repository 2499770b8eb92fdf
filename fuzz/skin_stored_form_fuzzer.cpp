// The skin picture unpacker: whatever it accepts unpacks to exactly the
// stored length within the limit, starts like a JPEG or BMP file, and packs
// back to a form that unpacks to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skins/skin_stored_form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLimit = 1 << 20;
  const std::span<const std::uint8_t> stored(data, size);
  auto picture = orvane::UnpackSkinPicture(stored, kLimit);
  if (!picture) return 0;
  const std::uint32_t length = std::uint32_t{data[size - 1]} | std::uint32_t{data[size - 2]} << 8 |
                               std::uint32_t{data[size - 3]} << 16 | std::uint32_t{data[size - 4]} << 24;
  if (picture->size() != length || picture->size() > kLimit) std::abort();
  if ((*picture)[0] != 0xFF && (*picture)[0] != 'B') std::abort();
  auto again = orvane::UnpackSkinPicture(orvane::PackSkinPicture(*picture), kLimit);
  if (!again || *again != *picture) std::abort();
  return 0;
}
