/*
 * Produces PSD byte streams from a PsdFixture: WritePsd writes every header field big-endian
 * through PutBig, turns each channel's rows into bytes with SampleRow and, when packBits is set,
 * compresses every row with PackRow and writes a table of row byte counts ahead of the data.
 */
#pragma once

// A small PSD writer for tests and benchmarks: header, colour mode data, an
// image resource section the reader skips, no layers, and the merged picture
// raw or PackBits-compressed.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvane::test {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `bytes` bytes of `value`, most significant first: 3000 with 4 bytes gives 00 00
// 0B B8.
inline void PutBig(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// PackBits as PSD writers produce it, with a no-op byte in front of each row.
inline Bytes PackRow(const Bytes& row) {
  // 0x80 is -128 as a signed count, which PackBits decoders skip.
  Bytes out = {0x80};
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    // A run of 2 to 128 equal bytes becomes the count 1 - run as a signed byte (a run of 3 gives
    // 0xFE) followed by the repeated byte.
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(run)));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    std::size_t end = i + 1;
    while (end < row.size() && end - i < 128 && (end + 1 >= row.size() || row[end] != row[end + 1])) ++end;
    // The literal header is the length minus one, so a single byte gets 0.
    out.push_back(static_cast<std::uint8_t>(end - i - 1));
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i), row.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return out;
}

struct PsdFixture {
  PsdFixture(std::uint16_t mode_, std::uint16_t depth_, std::uint32_t width_, std::uint32_t height_,
             std::vector<std::vector<unsigned>> channels_, Bytes colorData_ = {}, bool packBits_ = false,
             std::uint16_t version_ = 1)
      : mode(mode_), depth(depth_), width(width_), height(height_), channels(std::move(channels_)),
        colorData(std::move(colorData_)), packBits(packBits_), version(version_) {}

  std::uint16_t mode;
  std::uint16_t depth;
  std::uint32_t width;
  std::uint32_t height;
  // Samples are in row order, holding 0 or non-zero at depth 1 and whole values up to the depth
  // otherwise; an empty channel still counts in the header but writes no data.
  std::vector<std::vector<unsigned>> channels;  // width x height samples each
  // Written as is after its 4-byte length: the palette for indexed pictures, any bytes for
  // duotone.
  Bytes colorData;
  bool packBits;
  std::uint16_t version;
};

// At depth 1, eight pixels share a byte from its high bit and any non-zero sample sets its bit, so
// a width of 2 gives one byte; other depths give depth / 8 big-endian bytes per sample.
inline Bytes SampleRow(const std::vector<unsigned>& samples, std::size_t from, std::uint32_t width, int depth) {
  Bytes row;
  if (depth == 1) {
    row.assign((width + 7) / 8, 0);
    for (std::uint32_t x = 0; x < width; ++x) {
      if (samples[from + x]) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return row;
  }
  for (std::uint32_t x = 0; x < width; ++x) PutBig(row, samples[from + x], depth / 8);
  return row;
}

inline Bytes WritePsd(const PsdFixture& f) {
  Bytes out = {'8', 'B', 'P', 'S'};
  PutBig(out, f.version, 2);
  out.reserve(64);
  // Six reserved bytes, all zero.
  for (int i = 0; i < 3; ++i) PutBig(out, 0, 2);  // reserved
  PutBig(out, static_cast<std::uint32_t>(f.channels.size()), 2);
  // The header stores the height before the width.
  PutBig(out, f.height, 4);
  PutBig(out, f.width, 4);
  PutBig(out, f.depth, 2);
  PutBig(out, f.mode, 2);
  PutBig(out, static_cast<std::uint32_t>(f.colorData.size()), 4);
  out.insert(out.end(), f.colorData.begin(), f.colorData.end());
  // Section length 4 followed by four bytes of content.
  PutBig(out, 4, 4);  // image resources: one unknown byte run, skipped by length
  PutBig(out, 0xDEADBEEF, 4);
  PutBig(out, 0, 4);  // layers
  // The compression field is 1 for PackBits and 0 for raw.
  PutBig(out, f.packBits ? 1 : 0, 2);
  std::vector<Bytes> rows;
  for (const auto& channel : f.channels) {
    if (channel.empty()) continue;  // a header-only fixture
    // Rows go channel by channel and then top to bottom, so each channel forms one plane.
    for (std::uint32_t y = 0; y < f.height; ++y) rows.push_back(SampleRow(channel, y * f.width, f.width, f.depth));
  }
  if (f.packBits) {
    for (auto& row : rows) row = PackRow(row);
    // PackBits pictures hold a 2-byte byte count for every row of every channel, all ahead of the
    // first row's data.
    for (const auto& row : rows) PutBig(out, static_cast<std::uint32_t>(row.size()), 2);
  }
  for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
  return out;
}

}  // namespace orvane::test
