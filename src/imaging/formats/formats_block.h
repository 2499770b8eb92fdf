#pragma once

#include <memory>
#include <utility>

#include "imaging/formats/formats_module_interface.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Pictures cross between the program and the formats module as their blocks,
// each side freeing what the other made through the call that came with it.

inline OrvaneFormatsBlock HandOverDib(PackedDib dib) {
  const std::size_t size = dib.block().size();
  auto block = dib.Release();
  const auto release = block.get_deleter();
  return {block.release(), size, release};
}

inline PackedDib AdoptDib(const OrvaneFormatsBlock& block) {
  if (!block.bytes || !block.release) return PackedDib();
  return PackedDib::Adopt(std::unique_ptr<std::uint8_t[], void (*)(void*)>(block.bytes, block.release), block.size);
}

}  // namespace orvane
