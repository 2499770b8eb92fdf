#pragma once

#include <cstdint>

#include "imaging/decoders/image_processor.h"

namespace orvane {

// GIF-style LZW decoding: variable-width codes up to 12 bits, least
// significant bit first.
class LzwDecompressor final : public StreamDecompressor {
 public:
  explicit LzwDecompressor(std::uint8_t initialCodeSize) : initialCodeSize_(initialCodeSize) {}

  // An end code or an invalid code stops taking codes from the bits buffered
  // so far; decoding goes on with the next input byte. A string that would
  // run past the output is cut there.
  void Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) override;

 private:
  std::uint8_t initialCodeSize_;
};

}  // namespace orvane
