#include "imaging/packed_dib.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

#include "common/checked_math.h"
#include "common/huge_pages.h"
#include "imaging/image_limits.h"

namespace orvane {
namespace {

std::int32_t ReadI32(const std::uint8_t* p) {
  std::uint32_t v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                    std::uint32_t{p[3]} << 24;
  return static_cast<std::int32_t>(v);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void WriteI32(std::uint8_t* p, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

void WriteU16(std::uint8_t* p, unsigned value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

// Header offsets of the bitmap information header.
constexpr std::size_t kWidth = 4, kHeight = 8, kPlanes = 12, kBitCount = 14, kImageSize = 20,
                      kXPels = 24, kYPels = 28, kClrUsed = 32, kClrImportant = 36;

// Fresh pages cost about 13 microseconds each on first touch, more than
// decoding into them; a full-size photo block is therefore mapped on its own
// with transparent huge pages asked for, which cuts that cost by about 30,
// and a freed one is kept for the next large picture, whose pages are then
// touched already. The mapping's length sits in a small prefix before the
// block.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPrefix = 64;

std::size_t MappingLength(std::uint8_t* base) {
  std::size_t length = 0;
  std::memcpy(&length, base, sizeof length);
  return length;
}

// Freed large blocks waiting for the next large picture. Two are kept: a
// photo turned upright by its orientation passes through two blocks on its
// way to the screen, while the one shown before it is still held. Idle
// blocks are offered back to the kernel lazily (MADV_FREE): under memory
// pressure it takes them, otherwise they come back without new faults.
class IdleLargeBlocks {
 public:
  // A kept mapping of at least `length` and not much more, or null.
  std::uint8_t* Take(std::size_t length) {
    std::lock_guard lock(mutex_);
    for (Mapping& mapping : idle_) {
      if (mapping.base && mapping.length >= length && mapping.length / 2 <= length) {
        std::memcpy(mapping.base, &mapping.length, sizeof mapping.length);  // the kernel may have cleared it
        return std::exchange(mapping, Mapping{}).base;
      }
    }
    return nullptr;
  }

  void Keep(std::uint8_t* base) {
    const Mapping kept{base, MappingLength(base)};
    madvise(kept.base, kept.length, MADV_FREE);
    Mapping evicted;
    {
      std::lock_guard lock(mutex_);
      evicted = idle_.back();
      std::move_backward(idle_.begin(), idle_.end() - 1, idle_.end());
      idle_.front() = kept;
    }
    if (evicted.base) munmap(evicted.base, evicted.length);
  }

 private:
  struct Mapping {
    std::uint8_t* base = nullptr;
    std::size_t length = 0;
  };
  std::mutex mutex_;
  std::array<Mapping, 2> idle_{};
};

IdleLargeBlocks& IdleBlocks() {
  static IdleLargeBlocks* const blocks = new IdleLargeBlocks;  // outlives every picture
  return *blocks;
}

void FreeLargeBlock(void* block) {
  if (!block) return;
  IdleBlocks().Keep(static_cast<std::uint8_t*>(block) - kPrefix);
}

std::uint8_t* MapLargeBlock(std::size_t size) {
  const std::size_t length = (size + kPrefix + kHugePage - 1) / kHugePage * kHugePage;
  if (std::uint8_t* base = IdleBlocks().Take(length)) {
    std::memset(base + kPrefix, 0, size);  // blocks come zero-filled
    return base + kPrefix;
  }
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  // Trim to a huge-page aligned range so the kernel can back it with huge pages.
  auto* raw = static_cast<std::uint8_t*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(raw);
  const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
  if (head) munmap(raw, head);
  if (kHugePage - head) munmap(raw + head + length, kHugePage - head);
  std::uint8_t* base = raw + head;
  madvise(base, length, MADV_HUGEPAGE);
  std::memcpy(base, &length, sizeof length);
  return base + kPrefix;
}

}  // namespace

std::size_t DibColourCount(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

std::int32_t PackedDib::width() const { return empty() ? 0 : ReadI32(block_.get() + kWidth); }
std::int32_t PackedDib::height() const { return empty() ? 0 : ReadI32(block_.get() + kHeight); }
int PackedDib::bitsPerPixel() const { return empty() ? 0 : ReadU16(block_.get() + kBitCount); }

std::size_t PackedDib::stride() const {
  return empty() ? 0 : *PaddedRowBytes(static_cast<std::size_t>(width()), bitsPerPixel());
}

std::size_t PackedDib::colourCount() const {
  return empty() ? 0 : static_cast<std::size_t>(ReadI32(block_.get() + kClrUsed));
}

std::span<RgbQuad> PackedDib::colourTable() {
  if (empty()) return {};
  return {reinterpret_cast<RgbQuad*>(block_.get() + kDibHeaderSize), colourCount()};
}

std::span<const RgbQuad> PackedDib::colourTable() const {
  if (empty()) return {};
  return {reinterpret_cast<const RgbQuad*>(block_.get() + kDibHeaderSize), colourCount()};
}

std::uint8_t* PackedDib::bits() {
  return empty() ? nullptr : block_.get() + kDibHeaderSize + colourCount() * sizeof(RgbQuad);
}

const std::uint8_t* PackedDib::bits() const {
  return empty() ? nullptr : block_.get() + kDibHeaderSize + colourCount() * sizeof(RgbQuad);
}

std::uint8_t* PackedDib::row(std::int32_t y) {
  return bits() + static_cast<std::size_t>(height() - 1 - y) * stride();
}

const std::uint8_t* PackedDib::row(std::int32_t y) const {
  return bits() + static_cast<std::size_t>(height() - 1 - y) * stride();
}

PackedDib PackedDib::Adopt(std::unique_ptr<std::uint8_t[], void (*)(void*)> block,
                           std::size_t size) {
  PackedDib dib;
  if (!block || size < kDibHeaderSize) return dib;
  const std::uint8_t* h = block.get();
  const std::int32_t width = ReadI32(h + kWidth);
  const std::int32_t height = ReadI32(h + kHeight);
  const int bits = ReadU16(h + kBitCount);
  if (ReadI32(h) != static_cast<std::int32_t>(kDibHeaderSize) || width <= 0 || height <= 0) return dib;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return dib;
  if (static_cast<std::size_t>(ReadI32(h + kClrUsed)) != DibColourCount(bits)) return dib;
  const auto stride = PaddedRowBytes(static_cast<std::size_t>(width), static_cast<std::size_t>(bits));
  const auto pixels = stride ? CheckedMul(*stride, static_cast<std::size_t>(height)) : std::nullopt;
  if (!pixels || kDibHeaderSize + DibColourCount(bits) * sizeof(RgbQuad) + *pixels != size) return dib;
  dib.block_ = std::move(block);
  dib.size_ = size;
  return dib;
}

std::unique_ptr<std::uint8_t[], void (*)(void*)> PackedDib::Release() {
  size_ = 0;
  return std::exchange(block_, {nullptr, std::free});
}

PackedDib NewDib(std::span<const RgbQuad> palette, std::int32_t width, std::int32_t height,
                 int bitsPerPixel, const ImageLimits& limits) {
  PackedDib dib;
  if (bitsPerPixel != 24 && bitsPerPixel != 8 && bitsPerPixel != 4 && bitsPerPixel != 1) return dib;
  if (!limits.admits(width, height)) return dib;
  const std::size_t colours = DibColourCount(bitsPerPixel);
  const auto stride = PaddedRowBytes(static_cast<std::size_t>(width), static_cast<std::size_t>(bitsPerPixel));
  const auto pixels = stride ? CheckedMul(*stride, static_cast<std::size_t>(height)) : std::nullopt;
  if (!pixels) return dib;
  const std::size_t size = kDibHeaderSize + colours * sizeof(RgbQuad) + *pixels;
  if (static_cast<std::int64_t>(size) > limits.maxAllocation) return dib;

  // Both give zero-filled memory: calloc clears only what it reuses, and
  // fresh mappings are zero pages until written.
  if (size >= kLargeBlock) {
    dib.block_ = std::unique_ptr<std::uint8_t[], void (*)(void*)>(MapLargeBlock(size), FreeLargeBlock);
  } else {
    dib.block_.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
  }
  if (!dib.block_) return dib;
  AdviseHugePages(dib.block_.get(), size);
  dib.size_ = size;
  std::uint8_t* h = dib.block_.get();
  WriteI32(h, kDibHeaderSize);
  WriteI32(h + kWidth, width);
  WriteI32(h + kHeight, height);
  WriteU16(h + kPlanes, 1);
  WriteU16(h + kBitCount, static_cast<unsigned>(bitsPerPixel));
  WriteI32(h + kImageSize, static_cast<std::int64_t>(*pixels));
  WriteI32(h + kXPels, kDibPixelsPerMetre);
  WriteI32(h + kYPels, kDibPixelsPerMetre);
  WriteI32(h + kClrUsed, static_cast<std::int64_t>(colours));
  WriteI32(h + kClrImportant, static_cast<std::int64_t>(colours));
  const std::size_t copied = std::min(colours, palette.size());
  if (copied != 0) std::memcpy(h + kDibHeaderSize, palette.data(), copied * sizeof(RgbQuad));
  return dib;
}

void FreeDib(PackedDib& dib) { dib = PackedDib(); }

}  // namespace orvane
