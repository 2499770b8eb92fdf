// XAR drawings: the preview block after byte 65 through the readers that
// recognise it by signature.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/readers/xar_reader.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const ImageLimits limits = FuzzLimits();
  const PictureReaders readers;
  auto picture = DecodeXarPreview(std::span<const std::uint8_t>(data, size), readers, limits);
  if (picture) CheckPicture(picture->dib, limits);
  return 0;
}
