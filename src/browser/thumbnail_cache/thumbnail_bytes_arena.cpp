/*
 * Copies thumbnail bytes into blocks from std::aligned_alloc, aligned to and sized in whole huge
 * pages, and advised for huge pages. Store carves 16-byte-aligned slices from the current block
 * under a mutex. Each returned copy shares ownership of its block, which is freed once nothing
 * refers to it.
 */
#include "browser/thumbnail_cache/thumbnail_bytes_arena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/huge_pages.h"

namespace orvane {
namespace {

constexpr std::size_t kBlockSize = 2 * kHugePageBytes;

}  // namespace

struct ThumbnailBytesArena::Block {
  // Rounds the size up to whole huge pages, as aligned_alloc needs a size that is a multiple of
  // the alignment; 2.5 pages of wanted bytes become 3 pages.
  explicit Block(std::size_t wanted) : size((wanted + kHugePageBytes - 1) & ~(kHugePageBytes - 1)) {
    data = static_cast<std::uint8_t*>(std::aligned_alloc(kHugePageBytes, size));
    if (!data) throw std::bad_alloc();
    AdviseHugePages(data, size);
  }
  ~Block() { std::free(data); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  std::size_t size = 0;
  std::uint8_t* data = nullptr;
  std::size_t used = 0;
};
ThumbnailBytesArena::Copy ThumbnailBytesArena::Store(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  std::shared_ptr<Block> block;
  std::uint8_t* target = nullptr;
  {
    std::lock_guard lock(mutex_);
    // The current block is replaced when it is missing or too full for these bytes.
    if (!current_ || current_->size - current_->used < bytes.size()) {
      auto fresh = std::make_shared<Block>(std::max(kBlockSize, bytes.size()));
      // A block for one outsized thumbnail leaves the current block in use.
      if (bytes.size() > kBlockSize / 4 && current_) {
        block = std::move(fresh);
      } else {
        current_ = std::move(fresh);
      }
    }
    if (!block) block = current_;
    target = block->data + block->used;
    // Each slice advances by its length rounded up to 16 bytes, capped at the block size so an
    // exactly filled block stays consistent.
    block->used = std::min(block->size, block->used + ((bytes.size() + 15) & ~std::size_t{15}));
  }
  std::memcpy(target, bytes.data(), bytes.size());
  return {{target, bytes.size()}, std::move(block)};
}

}  // namespace orvane
