// The Avif reader (formats/avif_reader.h) on arbitrary bytes.
#include "imaging/formats/avif_reader.h"
#include "modern_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvane::FuzzModernReader(orvane::ReadAvifPicture, ".avif", data, size);
}
