/*
 * Turns a 24-bit picture into palette indices in two ways. MapExactColours numbers distinct
 * colours in order of first appearance through a small hash table. It fills the colour table only
 * after every pixel has fitted. MapWithErrorDiffusion copies a given palette into the table and
 * dithers in alternating row directions, finding nearest entries through a cache of colour cells.
 */
#include "imaging/processing/palette_mapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

std::uint32_t Key(const std::uint8_t* bgr) {
  return std::uint32_t{bgr[0]} | std::uint32_t{bgr[1]} << 8 | std::uint32_t{bgr[2]} << 16;
}

// Colours of a picture with few colours, each with its palette index; an
// open-addressing table kept at most a quarter full.
class ColourIndexTable {
 public:
  explicit ColourIndexTable(std::size_t maxColours)
      : slots_(std::size_t{1} << CapacityBits(maxColours)), shift_(32 - CapacityBits(maxColours)) {}

  // The colour's index, adding it when new; -1 when the table holds its maximum already.
  int indexOf(std::uint32_t key, std::size_t maxColours) {
    // Linear probing wraps through the mask; a table never more than a quarter full always has an
    // empty slot, so the search ends.
    const std::size_t mask = slots_.size() - 1;
    // The top bits of a multiplicative hash depend on every bit of the colour.
    for (std::size_t i = (key * 2654435769u) >> shift_;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.index < 0) {
        // The limit applies only to new colours; colours already present are still found once the
        // table is full.
        if (count_ == maxColours) return -1;
        slot = {key, static_cast<int>(count_++)};
        return slot.index;
      }
      if (slot.key == key) return slot.index;
    }
  }

  template <typename F>
  void forEach(F f) const {
    for (const Slot& slot : slots_)
      if (slot.index >= 0) f(slot.key, slot.index);
  }

 private:
  struct Slot {
    std::uint32_t key = 0;
    int index = -1;
  };
  // There are at least 16 slots, a power of two at least four times maxColours: 256 colours give
  // 1024 slots, 10 bits and shift 22, so a hash's top 10 bits pick the slot.
  static int CapacityBits(std::size_t maxColours) {
    int bits = 4;
    while ((std::size_t{1} << bits) < 4 * maxColours) ++bits;
    return bits;
  }
  std::vector<Slot> slots_;
  int shift_;
  std::size_t count_ = 0;
};

// Nearest palette entry, remembered per cell of 64 levels per channel so
// that each cell is searched once per picture.
class NearestColour {
 public:
  // There is one int16 per cell of 64 × 64 × 64 (2^18 cells), and -1 marks a cell not yet
  // searched.
  explicit NearestColour(std::span<const RgbQuad> palette) : palette_(palette), cache_(1u << 18, -1) {}

  int operator()(int b, int g, int r) {
    const std::size_t cell = static_cast<std::size_t>((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
    std::int16_t& cached = cache_[cell];
    // The search uses the cell's centre, so b 7 becomes 6; every colour in the cell shares one
    // answer, which may differ from its own nearest entry.
    if (cached < 0) cached = static_cast<std::int16_t>(search((b & ~3) | 2, (g & ~3) | 2, (r & ~3) | 2));
    return cached;
  }

 private:
  int search(int b, int g, int r) const {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const int db = b - palette_[i].blue, dg = g - palette_[i].green, dr = r - palette_[i].red;
      const int distance = db * db + dg * dg + dr * dr;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
      }
    }
    return best;
  }

  std::span<const RgbQuad> palette_;
  std::vector<std::int16_t> cache_;
};

}  // namespace

bool MapExactColours(const PackedDib& picture24, PackedDib& indexed) {
  const std::size_t maxColours = indexed.colourTable().size();
  const int bits = indexed.bitsPerPixel();
  ColourIndexTable table(maxColours);
  for (std::int32_t y = 0; y < picture24.height(); ++y) {
    const std::uint8_t* p = picture24.row(y);
    std::uint8_t* out = indexed.row(y);
    for (std::int32_t x = 0; x < picture24.width(); ++x, p += 3) {
      const int index = table.indexOf(Key(p), maxColours);
      if (index < 0) return false;
      SetPixelIndex(out, x, bits, static_cast<unsigned>(index));
    }
  }
  auto colours = indexed.colourTable();
  std::fill(colours.begin(), colours.end(), RgbQuad{});
  table.forEach([&](std::uint32_t key, int index) {
    colours[static_cast<std::size_t>(index)] = RgbQuad{
        static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key >> 16), 0};
  });
  return true;
}

void MapWithErrorDiffusion(const PackedDib& picture24, std::span<const RgbQuad> palette, PackedDib& indexed) {
  auto colours = indexed.colourTable();
  std::fill(colours.begin(), colours.end(), RgbQuad{});
  // A palette longer than the table is cut; with a shorter one only its entries are searched and
  // the rest stay zero.
  std::copy_n(palette.begin(), std::min(palette.size(), colours.size()), colours.begin());
  const std::span<const RgbQuad> used = colours.first(std::min(palette.size(), colours.size()));
  // With no palette entries no pixel is written.
  if (used.empty()) return;
  NearestColour nearest(used);

  const std::int32_t width = picture24.width();
  const int bits = indexed.bitsPerPixel();
  // Errors in sixteenths, one pixel of margin on both sides.
  const std::size_t span = (static_cast<std::size_t>(width) + 2) * 3;
  std::vector<int> current(span, 0), next(span, 0);
  for (std::int32_t y = 0; y < picture24.height(); ++y) {
    const bool forward = (y & 1) == 0;
    const int step = forward ? 1 : -1;
    const std::uint8_t* row = picture24.row(y);
    std::uint8_t* out = indexed.row(y);
    std::fill(next.begin(), next.end(), 0);
    for (std::int32_t i = 0; i < width; ++i) {
      const std::int32_t x = forward ? i : width - 1 - i;
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
      int* here = current.data() + (static_cast<std::size_t>(x) + 1) * 3;
      std::array<int, 3> wanted{};
      // Errors are kept in sixteenths: 40 sixteenths add (40 + 8) >> 4 = 3 levels.
      for (int c = 0; c < 3; ++c) wanted[c] = std::clamp(p[c] + ((here[c] + 8) >> 4), 0, 255);
      const int index = nearest(wanted[0], wanted[1], wanted[2]);
      SetPixelIndex(out, x, bits, static_cast<unsigned>(index));
      const RgbQuad& chosen = used[static_cast<std::size_t>(index)];
      // The error is taken from the clamped value, so what clamping removed is not carried on.
      const std::array<int, 3> error{wanted[0] - chosen.blue, wanted[1] - chosen.green, wanted[2] - chosen.red};
      int* ahead = here + 3 * step;
      int* below = next.data() + (static_cast<std::size_t>(x) + 1) * 3;
      for (int c = 0; c < 3; ++c) {
        // In scan direction, 7/16 goes to the next pixel, 3/16 below-behind, 5/16 below and 1/16
        // below-ahead, together the whole error.
        ahead[c] += error[c] * 7;
        below[c - 3 * step] += error[c] * 3;
        below[c] += error[c] * 5;
        below[c + 3 * step] += error[c];
      }
    }
    // `next` becomes this row's carried errors; the old row is cleared before the following row.
    std::swap(current, next);
  }
}

}  // namespace orvane
