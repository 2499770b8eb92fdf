#include "browser/thumbnail_cache/thumbnail_buffer.h"

#include <utility>

namespace orvane {

std::shared_ptr<const ThumbCBuffer> ThumbnailBuffer::entry(std::size_t slot) const {
  if (slot >= entries_.size()) return nullptr;
  std::lock_guard lock(lockOf(slot));
  return entries_[slot];
}

namespace {

// An entry with the memory its bytes live in.
struct HeldEntry : ThumbCBuffer {
  std::shared_ptr<const void> keep;
};

}  // namespace

void ThumbnailBuffer::publish(std::size_t slot, std::int32_t key, std::span<const std::uint8_t> bytes) {
  if (slot >= entries_.size()) return;
  ThumbnailBytesArena::Copy copy = memory_.Store(bytes);
  auto held = std::make_shared<HeldEntry>();
  held->Key = key;
  held->Bytes = copy.bytes;
  held->keep = std::move(copy.keep);
  std::shared_ptr<const ThumbCBuffer> fresh = std::move(held);
  std::shared_ptr<const ThumbCBuffer> old;
  {
    std::lock_guard lock(lockOf(slot));
    old = std::exchange(entries_[slot], std::move(fresh));
  }
  // `old` is released here, outside the lock.
}

}  // namespace orvane
