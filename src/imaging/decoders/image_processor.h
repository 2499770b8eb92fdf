#pragma once

#include <cstdint>
#include <span>

namespace orvane {

// A stream decompressor of the own decoders.
class StreamDecompressor {
 public:
  virtual ~StreamDecompressor() = default;

  // Decodes from `source` into `dest` until `dest` is full or `source` runs
  // out; both spans advance past what was consumed and written.
  virtual void Decode(std::span<const std::uint8_t>& source, std::span<std::uint8_t>& dest) = 0;
};

}  // namespace orvane
