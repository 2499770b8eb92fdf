/*
 * Tests `GifDecoder` on GIFs written by giflib from a `GifFile` description or built byte by byte.
 * `Encode` turns the description into bytes through a callback appending to a vector, and `Decode`
 * runs `LoadFromStream` over them. A decoded result is compared by its palette indices, its
 * properties and its palette. The tests cover the first frame of each layout, the image
 * descriptor's zero width, data ending early, a file with only a trailer, signature recognition,
 * the most expanding LZW data, and broken or hostile headers.
 */
#include "imaging/decoders/image_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct GifImage {
  int width = 0, height = 0;
  Bytes pixels;                       // row by row, top down
  std::vector<GifColorType> colours;  // a local colour table when not empty
  bool interlaced = false;
};

struct GifFile {
  int width = 0, height = 0;
  std::vector<GifColorType> colours;  // the global colour table
  int background = 0;
  bool gif89 = true;
  bool extensions = false;  // comment, looping and transparency blocks before the first image
  std::vector<GifImage> images;
};

// The write callback: `UserData` is the vector given to `EGifOpen`, and returning `length` tells
// giflib every byte was taken.
int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Writes the file with giflib; rows of interlaced images go out in pass order.
Bytes Encode(const GifFile& file) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, Append, &error);
  EXPECT_NE(gif, nullptr);
  // Chooses whether giflib writes an 87a or an 89a signature.
  EGifSetGifVersion(gif, file.gif89);
  auto makeMap = [](const std::vector<GifColorType>& colours) {
    return colours.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  };
  ColorMapObject* global = makeMap(file.colours);
  // Colour resolution 8 with the file's background index; a null map writes no global table.
  EXPECT_EQ(EGifPutScreenDesc(gif, file.width, file.height, 8, file.background, global), GIF_OK);
  GifFreeMapObject(global);
  if (file.extensions) {
    EXPECT_EQ(EGifPutComment(gif, "made by the test"), GIF_OK);
    // A NETSCAPE2.0 application block whose sub-block asks for looping, with a count of 0 stored
    // low byte first.
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    const GifByteType loop[] = {1, 0, 0};
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    // The first byte flags transparency, and the delay is 10 hundredths of a second.
    const GifByteType control[] = {0x01, 10, 0, 2};  // transparent index 2
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
  }
  for (const GifImage& image : file.images) {
    ColorMapObject* local = makeMap(image.colours);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, image.width, image.height, image.interlaced, local), GIF_OK);
    GifFreeMapObject(local);
    std::vector<int> order;
    if (image.interlaced) {
      for (int pass : {0, 4, 2, 1}) {
        // GIF's four passes start at rows 0, 4, 2 and 1, stepping by 8, 8, 4 and 2; ten rows go
        // out as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (int y = pass; y < image.height; y += pass == 0 ? 8 : pass == 4 ? 8 : pass == 2 ? 4 : 2) order.push_back(y);
      }
    } else {
      for (int y = 0; y < image.height; ++y) order.push_back(y);
    }
    for (int y : order) {
      Bytes row(image.pixels.begin() + y * image.width, image.pixels.begin() + (y + 1) * image.width);
      EXPECT_EQ(EGifPutLine(gif, row.data(), image.width), GIF_OK);
    }
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return out;
}

std::vector<GifColorType> Colours(int count) {
  std::vector<GifColorType> colours(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Entry i is (3i, 5i, 255 - i), so entry 2 is (6, 10, 253); any two entries differ.
    colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i * 3), static_cast<GifByteType>(i * 5),
                                            static_cast<GifByteType>(255 - i)};
  }
  return colours;
}

Bytes Pattern(int width, int height, int colours, int seed = 0) {
  Bytes pixels(static_cast<std::size_t>(width * height));
  for (int i = 0; i < width * height; ++i) {
    // Index i of a row-major picture takes (7i + 3 * row + seed) mod `colours`; for width 5, i = 6
    // (row 1) gives 45 mod 4 = 1.
    pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + i / width * 3 + seed) % colours);
  }
  return pixels;
}

Bytes Indices(const GifDecoder& gif) {
  Bytes pixels;
  // Copies `width()` indices from each row, leaving out any row padding.
  for (std::int32_t y = 0; y < gif.height(); ++y) pixels.insert(pixels.end(), gif.row(y), gif.row(y) + gif.width());
  return pixels;
}

struct Decoded {
  Status<ImageGraphicError> status;
  GifDecoder gif;
};

std::unique_ptr<Decoded> Decode(const Bytes& file) {
  // `LoadFromStream` reads through a `ByteReader` over the file's bytes, which lives only during
  // this call.
  auto decoded = std::make_unique<Decoded>();
  ByteReader stream(file);
  decoded->status = decoded->gif.LoadFromStream(stream);
  return decoded;
}

TEST(GifDecoder, DecodesFirstPictureOfEachLayout) {
  const Bytes small = Pattern(5, 3, 4);
  const Bytes tall = Pattern(7, 10, 16, 1);
  const Bytes wide = Pattern(40, 24, 64, 2);  // rows wider than their padding-free stride
  const struct {
    const char* name;
    GifFile file;
    Bytes expected;
    std::uint32_t version;
    bool interlaced, local;
    std::uint8_t bitsPerSample;
  } cases[] = {
      {"87a with a global table", {5, 3, Colours(4), 0, false, false, {{5, 3, small, {}, false}}}, small, 87, false,
       false, 2},
      {"89a with a local table", {5, 3, Colours(2), 0, true, false, {{5, 3, small, Colours(4), false}}}, small, 89,
       false, true, 2},
      {"interlaced, ten rows", {7, 10, Colours(16), 0, true, false, {{7, 10, tall, {}, true}}}, tall, 89, true, false,
       4},
      {"animated with extensions shows its first frame",
       {40, 24, Colours(64), 0, true, true, {{40, 24, wide, {}, false}, {40, 24, Pattern(40, 24, 64, 9), {}, false}}},
       wide, 89, false, false, 6},
  };
  for (const auto& c : cases) {
    const auto decoded = Decode(Encode(c.file));
    ASSERT_TRUE(decoded->status) << c.name;
    const GifDecoder& gif = decoded->gif;
    EXPECT_EQ(gif.bitsPerPixel(), 8) << c.name;
    EXPECT_EQ(Indices(gif), c.expected) << c.name;
    const ImageProperties& p = gif.Properties();
    EXPECT_EQ(p.version, c.version) << c.name;
    EXPECT_EQ(p.interlaced, c.interlaced) << c.name;
    EXPECT_EQ(p.localColorTable, c.local) << c.name;
    // The bits per sample follow the size of the table in use: 4 colours give 2, 16 give 4, 64
    // give 6, and the local 4-colour table gives 2.
    EXPECT_EQ(p.bitsPerSample, c.bitsPerSample) << c.name;
    EXPECT_EQ(p.colorScheme, ColorScheme::kIndexed) << c.name;
    EXPECT_EQ(p.compression, kCompressionLzw) << c.name;
    // A local table, when the image has one, is the palette the decoder must report.
    const auto& colours = c.file.images[0].colours.empty() ? c.file.colours : c.file.images[0].colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      // The palette entries are blue, green, red and a zero fourth byte.
      EXPECT_EQ(gif.palette()[i], (RgbQuad{colours[i].Blue, colours[i].Green, colours[i].Red, 0})) << c.name;
    }
  }
}

TEST(GifDecoder, ImageWidthZeroTakesTheScreenWidth) {
  const Bytes pixels = Pattern(6, 2, 4);
  Bytes file = Encode({6, 2, Colours(4), 0, true, false, {{6, 2, pixels, {}, false}}});
  // The descriptor follows the 6-byte signature, the 7-byte screen descriptor and the 4-entry
  // global table: byte 25.
  const std::size_t descriptor = 6 + 7 + 3 * 4;
  ASSERT_EQ(file[descriptor], ',');
  // Bytes 5 and 6 after the separator are the image width, set here to zero.
  file[descriptor + 5] = file[descriptor + 6] = 0;
  const auto decoded = Decode(file);
  ASSERT_TRUE(decoded->status);
  EXPECT_EQ(decoded->gif.width(), 6);
  EXPECT_EQ(Indices(decoded->gif), pixels);
}

TEST(GifDecoder, DataEndingEarlyFillsTheMissingRowsWithTheBackground) {
  const int width = 32, height = 32;
  const Bytes pixels = Pattern(width, height, 200, 5);
  GifFile gif{width, height, Colours(256), 201, true, false, {{width, height, pixels, {}, false}}};
  Bytes file = Encode(gif);
  // Signature, screen descriptor, 256-entry table, 10-byte image descriptor and LZW code-size
  // byte: the first sub-block starts at byte 792.
  const std::size_t dataStart = 6 + 7 + 3 * 256 + 10 + 1;
  ASSERT_GT(file.size(), dataStart + 300);
  // Keeps only the first third of the image data.
  file.resize(dataStart + (file.size() - dataStart) / 3);
  const auto decoded = Decode(file);
  ASSERT_TRUE(decoded->status);
  const Bytes got = Indices(decoded->gif);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + width, pixels.begin()));  // the first row decoded
  // `Pattern` uses indices below 200, so the background index 201 marks rows filled rather than
  // decoded.
  EXPECT_TRUE(std::all_of(got.end() - width, got.end(), [](std::uint8_t v) { return v == 201; }));
}

Bytes TrailerOnly() {
  // A 4 x 4 screen with no global table, background 0.
  Bytes file = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0, 0};
  // A comment extension with one 3-byte sub-block and its terminator.
  file.insert(file.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0});  // a comment
  file.insert(file.end(), 12, 0);                              // bytes that are passed over
  file.push_back(';');
  return file;
}

TEST(GifDecoder, TrailerBeforeAnyPictureGivesAnEmptyBitmap) {
  const auto decoded = Decode(TrailerOnly());
  EXPECT_TRUE(decoded->status);
  // A file with no image loads successfully, with nothing in it.
  EXPECT_TRUE(decoded->gif.empty());
}

TEST(GifDecoder, RecognisesGifStreams) {
  const Bytes file = Encode({2, 2, Colours(2), 0, true, false, {{2, 2, {0, 1, 1, 0}, {}, false}}});
  Bytes lower = file;
  lower[0] = 'g', lower[1] = 'i', lower[2] = 'f';
  const struct {
    const char* name;
    Bytes bytes;
    bool recognised;
  } cases[] = {
      {"GIF89a", file, true},
      {"lower-case signature", lower, true},
      {"22 bytes", Bytes(file.begin(), file.begin() + 22), false},
      {"23 bytes", Bytes(file.begin(), file.begin() + 23), true},
      {"not a GIF", Bytes(64, 'G'), false},
  };
  for (const auto& c : cases) {
    ByteReader stream(c.bytes);
    EXPECT_EQ(GifDecoder::CanLoadStream(stream), c.recognised) << c.name;
    EXPECT_EQ(stream.position(), 0u) << c.name;
  }
}

// A 2-colour GIF of `width` x `height` whose image data is `data` in sub-blocks.
Bytes GifWithData(std::uint16_t width, std::uint16_t height, const Bytes& data) {
  // Flags 0x80 give a global table of two entries, black and white, followed by the image
  // separator.
  Bytes file = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, ','};
  // Left and top 0, then width and height low byte first, no flags, and an LZW minimum code size
  // of 2.
  const Bytes descriptor = {0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                            static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0, 2};
  file.insert(file.end(), descriptor.begin(), descriptor.end());
  // The data is split into sub-blocks of at most 255 bytes, each after its length byte.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t size = std::min<std::size_t>(255, data.size() - at);
    file.push_back(static_cast<std::uint8_t>(size));
    file.insert(file.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                data.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  // A zero-length block ends the image data, then the trailer ends the file.
  file.insert(file.end(), {0, ';'});
  return file;
}

// The most any LZW data expands: after a clear, index 0, then each code the
// entry just made (one value longer each time) until the table is full,
// then the longest entry over and over. Codes widen as the decoder's table grows.
struct LongestRuns {
  Bytes data;
  std::size_t pixels = 0;
};
LongestRuns MostExpandingLzw(std::size_t codes) {
  LongestRuns out;
  std::uint32_t buffer = 0;
  // With code size 2, clear is 4 and end is 5, the first free entry is 6, and codes start 3 bits
  // wide.
  unsigned bits = 0, width = 3, next = 6;
  auto put = [&](unsigned code) {
    // Codes are packed low bits first, whole bytes leaving as they fill.
    buffer |= code << bits;
    for (bits += width; bits >= 8; bits -= 8, buffer >>= 8) out.data.push_back(static_cast<std::uint8_t>(buffer));
  };
  put(4);
  put(0);
  out.pixels = 1;
  for (std::size_t i = 1; i < codes; ++i) {
    if (next < 4096) {
      put(next);
      // Each new entry is one pixel longer than the last: code 6 stands for 2 pixels, code 7 for
      // 3, so code `next` adds `next - 4`.
      out.pixels += next - 4;
      // After code 7 goes out, codes become 4 bits wide; the width stops at 12.
      if (next == (1u << width) - 1 && width < 12) ++width;
      ++next;
    } else {
      // Once 4096 entries exist, code 4095, the longest at 4091 pixels, is repeated.
      put(4095);
      out.pixels += 4095 - 4;
    }
  }
  // Flushes the last partial byte.
  if (bits > 0) out.data.push_back(static_cast<std::uint8_t>(buffer));
  return out;
}

TEST(GifDecoder, TheMostExpandingDataStillDecodes) {
  // 50 codes stay well inside the table, while 4100 fill it and repeat the longest entry.
  for (std::size_t codes : {50u, 4100u}) {
    const LongestRuns lzw = MostExpandingLzw(codes);
    // As many whole rows as the data fills.
    const std::uint16_t width = codes < 100 ? 25 : 4096;
    // 50 codes give 1 + (2 + ... + 50) = 1275 pixels, so 51 rows of 25.
    const auto height = static_cast<std::uint16_t>(lzw.pixels / width);
    const auto decoded = Decode(GifWithData(width, height, lzw.data));
    ASSERT_TRUE(decoded->status) << codes;
    const Bytes got = Indices(decoded->gif);
    EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](std::uint8_t v) { return v == 0; })) << codes;
  }
}

TEST(GifDecoder, BrokenAndHostileFiles) {
  // A 65535 x 65535 screen whose image descriptor has zero width and height, with code size 2.
  Bytes huge = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ',', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
  // One 2-byte data sub-block, the terminator and the trailer.
  huge.insert(huge.end(), {2, 0x4C, 0x01, 0, ';'});
  const Bytes good = Encode({4, 4, Colours(4), 0, true, false, {{4, 4, Pattern(4, 4, 4), {}, false}}});
  Bytes noDescriptor = good;
  // Keeps the signature, the screen descriptor and the 4-entry table, and nothing after them.
  noDescriptor.resize(6 + 7 + 12);
  const struct {
    const char* name;
    Bytes bytes;
    ImageGraphicError error;
  } cases[] = {
      {"65535 x 65535 refused before allocating", huge, ImageGraphicError::kTooLarge},
      {"65535 x 1321 from 16 bytes of data", GifWithData(65535, 1321, Bytes(16, 0x55)),
       ImageGraphicError::kInvalidFormat},
      {"code size past 12 bits decodes nothing", [] {
         Bytes file = GifWithData(4, 4, Bytes(16, 0x55));
         // Counting back past the trailer, the terminator, the 16 data bytes and their length byte
         // lands on the LZW code-size byte, which is set to 12.
         file[file.size() - 2 - 16 - 1 - 1] = 12;
         return file;
       }(), ImageGraphicError::kInvalidFormat},
      {"ends before the first picture", noDescriptor, ImageGraphicError::kInvalidFormat},
      {"not a GIF", Bytes(40, 'x'), ImageGraphicError::kInvalidFormat},
  };
  for (const auto& c : cases) {
    const auto decoded = Decode(c.bytes);
    ASSERT_FALSE(decoded->status) << c.name;
    EXPECT_EQ(decoded->status.error(), c.error) << c.name;
    // A failed load leaves the decoder empty.
    EXPECT_TRUE(decoded->gif.empty()) << c.name;
  }
  // The text the error shows for a GIF.
  EXPECT_EQ(ImageGraphicErrorText(ImageGraphicError::kInvalidFormat, "GIF"),
            "Cannot load image. Invalid or unexpected GIF image format.");
}

}  // namespace
}  // namespace orvane
