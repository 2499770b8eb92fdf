// PNG files built chunk by chunk: translucent palettes, checksums gone
// wrong, and headers that claim more than the data can make.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "common/crc32.h"
#include "imaging/codec/png_codec.h"
#include "test_pictures.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::Bgr;

void PutBig32(Bytes& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Chunk(Bytes& out, const char* type, const Bytes& body, bool badChecksum = false) {
  PutBig32(out, static_cast<std::uint32_t>(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBig32(out, Crc32(typed.data(), typed.size()) ^ (badChecksum ? 1u : 0u));
}

struct PngParts {
  std::uint32_t width = 2, height = 2;
  Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};  // red, green, blue, dark
  Bytes transparency = {0, 128, 255};                            // entries after these are opaque
  Bytes indices = {0, 1, 2, 3};
  const char* badChunk = "";  // the chunk whose checksum is wrong
};

Bytes PalettePng(const PngParts& p) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, p.width);
  PutBig32(header, p.height);
  header.insert(header.end(), {8, 3, 0, 0, 0});
  const std::string bad = p.badChunk;
  Chunk(out, "IHDR", header, bad == "IHDR");
  Chunk(out, "PLTE", p.palette, bad == "PLTE");
  Chunk(out, "tEXt", Bytes{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}, bad == "tEXt");
  Chunk(out, "tRNS", p.transparency, bad == "tRNS");
  Bytes rows;
  for (std::uint32_t y = 0; y < 2; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), p.indices.begin() + 2 * y, p.indices.begin() + 2 * y + 2);
  }
  uLongf packedSize = compressBound(rows.size());
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), rows.size());
  packed.resize(packedSize);
  Chunk(out, "IDAT", packed, bad == "IDAT");
  Chunk(out, "IEND", {});
  return out;
}

TEST(rdpngstreamdib, LaysEachTranslucentPaletteEntryOnWhite) {
  auto dib = rdpngstreamdib(PalettePng({}));
  ASSERT_TRUE(dib.ok());
  // Red fully transparent, green half, blue and the dark entry opaque.
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 0, 0), Bgr{255, 255, 255}, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 1, 0), Bgr{127, 255, 127}, 1));
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 0, 1), Bgr{255, 0, 0}, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(*dib, 1, 1), Bgr{30, 20, 10}, 0));
}

TEST(rdpngstreamdib, WrongChecksumsRefuseOnlyCriticalChunks) {
  const struct {
    const char* chunk;
    bool reads;
  } cases[] = {{"", true}, {"tEXt", true}, {"tRNS", true}, {"IHDR", false}, {"PLTE", false}, {"IDAT", false}};
  for (const auto& c : cases) {
    PngParts parts;
    parts.badChunk = c.chunk;
    EXPECT_EQ(rdpngstreamdib(PalettePng(parts)).ok(), c.reads) << c.chunk;
  }
}

TEST(rdpngstreamdib, RefusesRowsTheDataCannotInflateTo) {
  // A few bytes of picture data under a header claiming 16,000 x 16,000.
  PngParts parts;
  parts.width = parts.height = 16000;
  auto dib = rdpngstreamdib(PalettePng(parts));
  ASSERT_FALSE(dib.ok());
  EXPECT_EQ(dib.error(), ImagingError::kCorrupt);
}

}  // namespace
}  // namespace orvane
