/*
 * Tests the PackBits and LZW stream decoders on known streams, edge cases and hostile input.
 * DecodeWith runs one decoder into a buffer of the wanted size and reports what was written and
 * how much input was left. CodeWriter and Codes build LZW streams by hand, packed as GIF packs
 * them. EncodeWithoutReset builds a long stream whose table fills up and is kept rather than
 * cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "imaging/decoders/lzw_decoder.h"
#include "imaging/decoders/packbits_decoder.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
  Bytes output;
  std::size_t sourceLeft;
};

// Decode is used here as narrowing both spans past what it used, so the bytes written are wanted
// minus the dest left over. The 0xCD fill only marks the tail, which the resize then cuts away.
Decoded DecodeWith(StreamDecompressor&& decoder, const Bytes& input, std::size_t wanted) {
  Bytes out(wanted, 0xCD);
  std::span<const std::uint8_t> source(input);
  std::span<std::uint8_t> dest(out);
  decoder.Decode(source, dest);
  out.resize(wanted - dest.size());
  return {out, source.size()};
}

// Codes packed least significant bit first, as GIF stores them.
class CodeWriter {
 public:
  // Adds code at the current bit position and flushes each full byte, low bits first. Width is at
  // most 12 and fewer than 8 bits stay buffered between calls, so the 64-bit buffer cannot
  // overflow. For example, Put(4, 3) then Put(1, 3) leaves buffer 4 | 1 << 3 = 12, with 6 bits
  // held and no byte out yet.
  void Put(unsigned code, unsigned width) {
    buffer_ |= static_cast<std::uint64_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  Bytes Finish() {
    if (bits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_));
    return bytes_;
  }

 private:
  Bytes bytes_;
  std::uint64_t buffer_ = 0;
  unsigned bits_ = 0;
};

Bytes Codes(std::initializer_list<unsigned> codes, unsigned width) {
  CodeWriter writer;
  for (unsigned code : codes) writer.Put(code, width);
  return writer.Finish();
}

// An encoder that, once its table is full, goes on with the full table
// instead of sending a clear code (allowed, and written by some encoders).
Bytes EncodeWithoutReset(const Bytes& data, unsigned minCodeSize) {
  // With minCodeSize 2: clear is 4, end is 5, the first free code is 6 and codes start at 3 bits.
  // data must not be empty, because data[0] starts the first string.
  const unsigned clear = 1u << minCodeSize;
  unsigned width = minCodeSize + 1, next = clear + 2;
  std::unordered_map<std::uint32_t, unsigned> table;
  CodeWriter writer;
  auto emit = [&](unsigned code) {
    writer.Put(code, width);
    // The width grows after a code is written once the next free code has reached 1 << width, and
    // it stays at 12 from then on.
    if (next >= (1u << width) && width < 12) ++width;
  };
  emit(clear);
  unsigned prefix = data[0];
  for (std::size_t i = 1; i < data.size(); ++i) {
    const std::uint32_t key = prefix << 8 | data[i];
    if (auto it = table.find(key); it != table.end()) {
      prefix = it->second;
      continue;
    }
    emit(prefix);
    // Entries stop at 4096 and no clear code follows, so the rest of the data is coded from the
    // full table alone.
    if (next < 4096) table[key] = next++;
    prefix = data[i];
  }
  emit(prefix);
  emit(clear + 1);
  return writer.Finish();
}

// The control bytes 0xFE, 0xFD and 0xF7 are -2, -3 and -9, which repeat the next byte 3, 4 and 10
// times. 0x02 and 0x03 copy the next 3 and 4 bytes. That gives 3 + 3 + 4 + 4 + 10 = 24 bytes, with
// every input byte used.
TEST(PackBits, DecodesKnownStream) {
  const Bytes packed = {0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A, 0xFD, 0xAA, 0x03, 0x80,
                        0x00, 0x2A, 0x22, 0xF7, 0xAA};
  const Bytes expected = {0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x80, 0x00,
                          0x2A, 0x22, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  const Decoded d = DecodeWith(PackBitsDecompressor(), packed, expected.size());
  EXPECT_EQ(d.output, expected);
  EXPECT_EQ(d.sourceLeft, 0u);
}

TEST(PackBits, LimitsAndOddControlBytes) {
  const struct {
    const char* name;
    Bytes packed;
    std::size_t wanted;
    Bytes output;
    std::size_t sourceLeft;
  } cases[] = {
      {"-128 is a no-op", {0x80, 0x00, 0x41, 0x80}, 4, {0x41}, 0},
      {"literal cut at the output wanted, consumed whole", {0x03, 1, 2, 3, 4, 0x00, 9}, 2, {1, 2}, 2},
      {"repeat cut at the output wanted", {0xFD, 7, 0x00, 9}, 2, {7, 7}, 2},
      {"literal longer than the input", {0x05, 1, 2}, 8, {1, 2}, 0},
      {"repeat without its byte", {0x01, 5, 6, 0xFE}, 8, {5, 6}, 0},
      {"nothing wanted reads nothing", {0x00, 1}, 0, {}, 2},
  };
  // In the literal case, 0x03 announces 4 bytes. Only 2 are written, yet all 4 are consumed,
  // leaving 0x00 and 9 unread. The cut repeat likewise leaves those same 2 bytes.
  for (const auto& c : cases) {
    const Decoded d = DecodeWith(PackBitsDecompressor(), c.packed, c.wanted);
    EXPECT_EQ(d.output, c.output) << c.name;
    EXPECT_EQ(d.sourceLeft, c.sourceLeft) << c.name;
  }
}

TEST(Lzw, DecodesKnownGifStream) {
  const Bytes data = {0x8C, 0x2D, 0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75,
                      0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01};
  const char* rows[] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                        "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
  Bytes expected;
  for (const char* row : rows) {
    for (const char* c = row; *c; ++c) expected.push_back(static_cast<std::uint8_t>(*c - '0'));
  }
  EXPECT_EQ(DecodeWith(LzwDecompressor(2), data, 100).output, expected);
  // Fewer bytes wanted: the string that crosses the end is cut there.
  const Decoded cut = DecodeWith(LzwDecompressor(2), data, 7);
  EXPECT_EQ(cut.output, Bytes(expected.begin(), expected.begin() + 7));
  // Input remains because decoding stops once 7 bytes are out.
  EXPECT_GT(cut.sourceLeft, 0u);
}

TEST(Lzw, InvalidAndSpecialCodes) {
  // Code size 2: clear 4, end 5, first free code 6, codes of 3 bits.
  const struct {
    const char* name;
    Bytes data;
    Bytes output;
  } cases[] = {
      {"code equal to the free code repeats the previous string", Codes({4, 1, 6, 5}, 3), {1, 1, 1}},
      // 7 is past the free code 6: the bits buffered with it wait for the
      // next input byte, then decoding goes on.
      {"code past the free code is dropped", Codes({4, 1, 7, 2, 2, 5}, 3), {1, 2, 2}},
      {"code past the free code in the last byte ends the data", Codes({4, 1, 7, 2}, 3), {1}},
      {"clear code resets the table", Codes({4, 1, 2, 4, 3, 6, 5}, 3), {1, 2, 3, 3, 3}},
  };
  // Tracing the clear case: 4 clears, then 1 and 2 give 1, 2 and enter 6 as [1, 2]. The second 4
  // empties the table, so 3 gives 3. Then 6, now the free code again, gives 3 followed by its own
  // first byte: 3, 3.
  for (const auto& c : cases) EXPECT_EQ(DecodeWith(LzwDecompressor(2), c.data, 16).output, c.output) << c.name;
}

TEST(Lzw, FullTableWithoutClearKeepsItsEntries) {
  // 60000 symbols from 0 to 3, drawn from a fixed seed, fill the 4096-entry table well before the
  // end. The tail therefore decodes correctly only if entries are kept past the full point.
  std::mt19937 random(7);
  Bytes data(60000);
  for (auto& b : data) b = static_cast<std::uint8_t>(random() % 4);
  const Bytes packed = EncodeWithoutReset(data, 2);
  EXPECT_EQ(DecodeWith(LzwDecompressor(2), packed, data.size()).output, data);
}

TEST(Lzw, HostileStreamsEndWithoutOverrun) {
  // The first code after a clear names the free entry, which then becomes
  // its own prefix: following it must stop.
  CodeWriter selfReference;
  selfReference.Put(4, 3);
  selfReference.Put(6, 3);
  selfReference.Put(1, 3);
  for (int i = 0; i < 50; ++i) selfReference.Put(6, 3);
  const Decoded loop = DecodeWith(LzwDecompressor(2), selfReference.Finish(), 4096);
  EXPECT_LE(loop.output.size(), 4096u);

  // A code size whose clear code lies outside 12-bit codes decodes nothing.
  EXPECT_TRUE(DecodeWith(LzwDecompressor(12), Bytes(64, 0xFF), 64).output.empty());

  std::mt19937 random(11);
  // Each code size from 0 to 11 gets 2000 random bytes. The only requirement is that the output
  // never exceeds the 1000 bytes wanted.
  for (std::uint8_t codeSize = 0; codeSize < 12; ++codeSize) {
    Bytes garbage(2000);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(random());
    EXPECT_LE(DecodeWith(LzwDecompressor(codeSize), garbage, 1000).output.size(), 1000u);
  }
}

}  // namespace
}  // namespace orvane
