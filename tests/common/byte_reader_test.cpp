/*
 * Checks ByteReader on small arrays: reads move a cursor in either byte order, a read past the end
 * sets a lasting failure that yields zero or an empty span, and seek and skip are bounded by the
 * size.
 */
#include "common/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace orvane {
namespace {

TEST(ByteReader, ReadsBothByteOrders) {
  const std::array<std::uint8_t, 6> data{0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  ByteReader reader(data);
  // Bytes 01 02 read little-endian give 0x0201; the remaining four, read big-endian, give
  // 0x03040506 and reach the end.
  EXPECT_EQ(reader.u16le(), 0x0201);
  EXPECT_EQ(reader.u32be(), 0x03040506u);
  EXPECT_TRUE(reader.ok());
  EXPECT_TRUE(reader.atEnd());
}

TEST(ByteReader, AReadPastTheEndFailsAndYieldsZero) {
  const std::array<std::uint8_t, 3> data{0xFF, 0xFF, 0xFF};
  ByteReader reader(data);
  // Four bytes are asked of three, and the result is 0 rather than a partial value.
  EXPECT_EQ(reader.u32le(), 0u);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.u8(), 0u);  // stays failed
  EXPECT_TRUE(reader.bytes(1).empty());
}

TEST(ByteReader, SeekAndSkipRespectTheSize) {
  const std::array<std::uint8_t, 4> data{1, 2, 3, 4};
  ByteReader reader(data);
  // Seeking to the size itself is allowed.
  EXPECT_TRUE(reader.seek(4));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_TRUE(reader.seek(1));
  EXPECT_EQ(reader.rest().size(), 3u);
  // From position 1 only 3 bytes remain, so skipping 4 fails.
  EXPECT_FALSE(reader.skip(4));
  EXPECT_FALSE(reader.ok());
}

}  // namespace
}  // namespace orvane
