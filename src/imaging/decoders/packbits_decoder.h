#pragma once

#include "imaging/decoders/image_processor.h"

namespace orvane {

// PackBits run-length decoding as PSD rows store it.
class TImagePBRLE final : public TImageProcessor {
 public:
  void Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) override;
};

}  // namespace orvane
