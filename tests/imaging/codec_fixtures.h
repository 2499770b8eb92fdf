#pragma once

// Picture files of the codec library's formats, built byte by byte for tests.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "test_pictures.h"

namespace orvane::test {

using Bytes = std::vector<std::uint8_t>;

// A BMP file with a 40-byte header; `palette` holds blue, green, red, 0 entries.
inline Bytes BmpFile(int bits, std::uint32_t compression, std::int32_t width, std::int32_t height,
                     const Bytes& palette, const Bytes& pixels) {
  Bytes out = {'B', 'M'};
  const auto offset = static_cast<std::uint32_t>(14 + 40 + palette.size());
  Put32(out, static_cast<std::uint32_t>(offset + pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, compression);
  Put32(out, static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 2953);
  Put32(out, 2953);
  Put32(out, static_cast<std::uint32_t>(palette.size() / 4));
  Put32(out, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// A PCX file with the header palette given (up to 16 entries of red, green, blue) and the stored `body`.
inline Bytes PcxFile(int bitsPerPlane, int planes, std::int32_t width, std::int32_t height,
                     const Bytes& headerPalette, const Bytes& body) {
  Bytes out = {0x0A, 5, 1, static_cast<std::uint8_t>(bitsPerPlane)};
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(width - 1));
  Put16(out, static_cast<unsigned>(height - 1));
  Put16(out, 75);
  Put16(out, 75);
  Bytes palette = headerPalette;
  palette.resize(48);
  out.insert(out.end(), palette.begin(), palette.end());
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(planes));
  Put16(out, static_cast<unsigned>(((width * bitsPerPlane + 7) / 8 + 1) & ~1));
  out.resize(128, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A TGA file; `map` holds the colour-map entries as stored, `mapBits` wide each.
inline Bytes TgaFile(int type, int bits, std::uint8_t descriptor, std::int32_t width, std::int32_t height,
                     const Bytes& map, int mapBits, const Bytes& data) {
  Bytes out = {0, static_cast<std::uint8_t>(map.empty() ? 0 : 1), static_cast<std::uint8_t>(type)};
  Put16(out, 0);
  Put16(out, static_cast<unsigned>(map.size() / static_cast<std::size_t>(std::max(1, (mapBits + 7) / 8))));
  out.push_back(static_cast<std::uint8_t>(mapBits));
  Put32(out, 0);
  Put16(out, static_cast<unsigned>(width));
  Put16(out, static_cast<unsigned>(height));
  out.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(descriptor);
  out.insert(out.end(), map.begin(), map.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace orvane::test
