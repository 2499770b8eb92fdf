/*
 * Feeds each input to the PSD decoder under FuzzDecoder's checks.
 */
#include "decoder_fuzz_check.h"
#include "imaging/decoders/image_psd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::PsdDecoder psd;
  orvane::FuzzDecoder(psd, data, size);
  return 0;
}
