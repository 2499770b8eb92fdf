#include "imaging/pixel_rows.h"

#include <cstring>

namespace orvane {

unsigned GetIndex(const std::uint8_t* row, int bits, std::int32_t x) {
  switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    default: return row[x];
  }
}

void PutIndex(std::uint8_t* row, int bits, std::int32_t x, unsigned value) {
  switch (bits) {
    case 1: {
      const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>((value & 1u) ? row[x >> 3] | mask : row[x >> 3] & ~mask);
      break;
    }
    case 4:
      row[x >> 1] = static_cast<std::uint8_t>((x & 1) ? (row[x >> 1] & 0xF0u) | (value & 0x0Fu)
                                                      : (row[x >> 1] & 0x0Fu) | ((value & 0x0Fu) << 4));
      break;
    default: row[x] = static_cast<std::uint8_t>(value); break;
  }
}

void ExpandRowToBgr(const std::uint8_t* in, int bits, std::span<const RgbQuad> palette, std::int32_t width,
                    std::uint8_t* out) {
  switch (bits) {
    case 24: std::memmove(out, in, static_cast<std::size_t>(width) * 3); return;
    case 32:
      for (std::int32_t x = 0; x < width; ++x, in += 4, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
      }
      return;
    case 16:
      for (std::int32_t x = 0; x < width; ++x, in += 2, out += 3) {
        const unsigned v = in[0] | (in[1] << 8);
        const unsigned b = v & 31, g = (v >> 5) & 31, r = (v >> 10) & 31;
        out[0] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
        out[1] = static_cast<std::uint8_t>((g << 3) | (g >> 2));
        out[2] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
      }
      return;
    default:
      for (std::int32_t x = 0; x < width; ++x, out += 3) {
        const unsigned index = GetIndex(in, bits, x);
        const RgbQuad colour = index < palette.size() ? palette[index] : RgbQuad{};
        out[0] = colour.blue;
        out[1] = colour.green;
        out[2] = colour.red;
      }
      return;
  }
}

void BgrRowToGrey(const std::uint8_t* in, std::int32_t width, std::uint8_t* out) {
  for (std::int32_t x = 0; x < width; ++x, in += 3) {
    out[x] = static_cast<std::uint8_t>((in[0] * 1868u + in[1] * 9617u + in[2] * 4899u + 8192u) >> 14);
  }
}

PackedDib CopyAs24(const PackedDib& dib) {
  const int bits = dib.bitsPerPixel();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 32) return {};
  PackedDib out = NewDib({}, dib.width(), dib.height(), 24);
  if (out.empty()) return out;
  for (std::int32_t y = 0; y < dib.height(); ++y) {
    ExpandRowToBgr(dib.row(y), dib.bitsPerPixel(), dib.colourTable(), dib.width(), out.row(y));
  }
  return out;
}

const PackedDib* DibForDepth(const PackedDib& dib, int bits, PackedDib& holder) {
  if (dib.empty()) return nullptr;
  if (bits == dib.bitsPerPixel()) return &dib;
  if (bits != 24 || dib.bitsPerPixel() > 24) return nullptr;
  holder = CopyAs24(dib);
  return holder.empty() ? nullptr : &holder;
}

}  // namespace orvane
