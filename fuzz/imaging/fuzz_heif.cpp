// The Heif reader (formats/heif_reader.h) on arbitrary bytes.
#include "imaging/formats/heif_reader.h"
#include "modern_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return orvane::FuzzModernReader(orvane::ReadHeifPicture, ".heic", data, size);
}
