#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "browser/thumbnail_cache/thumbnail_bytes_arena.h"

namespace orvane {

// One listed file's thumbnail: the key (CRC-32 of the name while it is being
// made, the stored validity key after a cache hit) and the encoded bytes (a
// JPEG file, or a BMP file for tiny pictures; empty until made). The bytes
// stay valid while the entry is held.
struct ThumbCBuffer {
  std::int32_t Key = 0;
  std::span<const std::uint8_t> Bytes;
};

// The thumbnails of the listed files, addressed by the records' ThumbSlot.
// The worker publishes each entry whole and the grid reads entries at any
// time: a reader gets either the previous entry or the complete new one,
// never a partly written one. The size is fixed for the buffer's life.
class ThumbnailBuffer {
 public:
  explicit ThumbnailBuffer(std::size_t count) : entries_(count) {}
  ThumbnailBuffer(const ThumbnailBuffer&) = delete;
  ThumbnailBuffer& operator=(const ThumbnailBuffer&) = delete;

  std::size_t size() const { return entries_.size(); }

  // The entry of a slot; null while it has never been published or when the
  // slot is outside the buffer. The entry stays valid while it is held.
  std::shared_ptr<const ThumbCBuffer> entry(std::size_t slot) const;
  // Replaces a slot's entry by a copy of `bytes`; a slot outside the buffer is ignored.
  void publish(std::size_t slot, std::int32_t key, std::span<const std::uint8_t> bytes);

 private:
  std::mutex& lockOf(std::size_t slot) const { return locks_[slot % locks_.size()]; }

  ThumbnailBytesArena memory_;
  std::vector<std::shared_ptr<const ThumbCBuffer>> entries_;
  mutable std::array<std::mutex, 64> locks_;
};

}  // namespace orvane
