/*
 * Feeds each input to the GIF decoder under FuzzDecoder's checks.
 */
#include "decoder_fuzz_check.h"
#include "imaging/decoders/image_gif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::GifDecoder gif;
  orvane::FuzzDecoder(gif, data, size);
  return 0;
}
