/*
 * Holds one shared entry per slot. Readers take a copy of the pointer under the slot's lock while
 * the writer swaps in a complete new entry.
 */
#include "browser/thumb_cache_buffer.h"

#include <utility>

namespace orvane {

std::shared_ptr<const ThumbCBuffer> ThumbCacheBuffer::entry(std::size_t slot) const {
  // A slot outside the buffer yields null and takes no lock.
  if (slot >= entries_.size()) return nullptr;
  std::lock_guard lock(lockOf(slot));
  return entries_[slot];
}

void ThumbCacheBuffer::publish(std::size_t slot, ThumbCBuffer entry) {
  // A slot outside the buffer is ignored and nothing is allocated.
  if (slot >= entries_.size()) return;
  // The entry is built before locking, so the lock covers only the pointer swap.
  auto fresh = std::make_shared<const ThumbCBuffer>(std::move(entry));
  std::shared_ptr<const ThumbCBuffer> old;
  {
    std::lock_guard lock(lockOf(slot));
    old = std::exchange(entries_[slot], std::move(fresh));
  }
  // `old` is released here, outside the lock.
}

}  // namespace orvane
