// The Webp reader (formats/webp_reader.h) on arbitrary bytes.
#include "imaging/formats/webp_reader.h"
#include "modern_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvane::FuzzModernReader(orvane::ReadWebpPicture, ".webp", data, size);
}
