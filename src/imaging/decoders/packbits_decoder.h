#pragma once

#include "imaging/decoders/image_processor.h"

namespace orvane {

// PackBits run-length decoding as PSD rows store it.
class PackBitsDecompressor final : public StreamDecompressor {
 public:
  void Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) override;
};

}  // namespace orvane
