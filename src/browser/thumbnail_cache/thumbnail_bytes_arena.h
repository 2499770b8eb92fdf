#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace orvane {

// Memory for the thumbnails of one listing, taken in large blocks that the
// kernel backs with huge pages: a folder's thumbnails are tens of megabytes
// of fresh memory, and on virtual machines touching fresh memory page by
// page costs more than reading the thumbnails. Thread-safe.
class ThumbnailBytesArena {
 public:
  ThumbnailBytesArena() = default;
  ThumbnailBytesArena(const ThumbnailBytesArena&) = delete;
  ThumbnailBytesArena& operator=(const ThumbnailBytesArena&) = delete;

  // A copy of `bytes` in the arena, and a handle that keeps it alive.
  struct Copy {
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const void> keep;
  };
  Copy Store(std::span<const std::uint8_t> bytes);

 private:
  struct Block;
  std::mutex mutex_;
  std::shared_ptr<Block> current_;
};

}  // namespace orvane
