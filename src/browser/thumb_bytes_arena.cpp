/*
 * Copies thumbnail bytes into large anonymous mappings advised for huge pages. Store hands out
 * 16-byte-aligned slices of the current block under a mutex and copies outside it. Each copy
 * shares ownership of its block, so a block is unmapped only after the arena and every copy from
 * it let go.
 */
#include "browser/thumb_bytes_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace orvane {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kBlockSize = std::size_t{4} << 20;

}  // namespace

// One mapping; `data`..`data + size` is the aligned usable part and `used` the bytes handed out.
struct ThumbBytesArena::Block {
  explicit Block(std::size_t wanted) {
    // Over-allocate by one huge page so the usable part starts on a huge-page boundary.
    mapped = wanted + kHugePage;
    // An anonymous private mapping reads as zeros; a failure is reported as std::bad_alloc.
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    base = p;
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    // Rounds up to the next 2 MiB boundary; the extra huge page mapped above guarantees `size`
    // bytes still fit after rounding.
    data = reinterpret_cast<std::uint8_t*>((address + kHugePage - 1) & ~(kHugePage - 1));
    size = wanted;
    ::madvise(data, size, MADV_HUGEPAGE);
  }
  // Unmaps the whole mapping from its original start, not the aligned `data`.
  ~Block() { ::munmap(base, mapped); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  void* base = nullptr;
  std::size_t mapped = 0;
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t used = 0;
};

ThumbBytesArena::Copy ThumbBytesArena::Store(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  std::shared_ptr<Block> block;
  std::uint8_t* target = nullptr;
  {
    std::lock_guard lock(mutex_);
    // A new block is made when there is none yet or the remaining space is too small for these
    // bytes.
    if (!current_ || current_->size - current_->used < bytes.size()) {
      // A thumbnail larger than 4 MiB gets a block of exactly its own size.
      auto fresh = std::make_shared<Block>(std::max(kBlockSize, bytes.size()));
      // A block for one outsized thumbnail leaves the current block in use.
      if (bytes.size() > kBlockSize / 4 && current_) {
        // Only this copy holds such a block, so it is unmapped when its last copy goes.
        block = std::move(fresh);
      } else {
        current_ = std::move(fresh);
      }
    }
    if (!block) block = current_;
    target = block->data + block->used;
    // Rounds each slice up to 16 bytes, so the next slice stays aligned: 100 bytes take 112.
    block->used += (bytes.size() + 15) & ~std::size_t{15};
    // An exact-size block cannot hold the rounding, so `used` is clamped to its size.
    if (block->used > block->size) block->used = block->size;
  }
  // The copy runs outside the lock; the reserved range belongs to this call alone.
  std::memcpy(target, bytes.data(), bytes.size());
  return {{target, bytes.size()}, std::move(block)};
}

}  // namespace orvane
