/*
 * Checks that Crc32OfText gives the standard CRC-32 of the text's bytes as a signed 32-bit value,
 * and that Crc32 can continue from an earlier sum.
 */
#include "common/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct CrcCase {
  std::string text;
  std::int32_t expected;
};

TEST(Crc32OfText, MatchesTheZipChecksumAsASignedValue) {
  const CrcCase cases[] = {
      {"", 0},
      {"a", static_cast<std::int32_t>(0xE8B7BE43u)},  // top bit set: negative
      {"123456789", static_cast<std::int32_t>(0xCBF43926u)},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
      {"/home/user/Pictures", static_cast<std::int32_t>(Crc32("/home/user/Pictures", 19))},
  };
  for (const auto& c : cases) EXPECT_EQ(Crc32OfText(c.text), c.expected) << c.text;
  // 0xE8B7BE43 read as signed is -390611389, so the decimal text carries the minus sign.
  EXPECT_EQ(std::to_string(Crc32OfText("a")), "-390611389");
}

TEST(Crc32, ContinuesARunningSum) {
  const std::string text = "123456789";
  const std::uint32_t first = Crc32(text.data(), 4);
  // The sum of the first 4 bytes seeds the sum of the other 5, and the result is the whole
  // string's 0xCBF43926.
  EXPECT_EQ(Crc32(text.data() + 4, text.size() - 4, first), 0xCBF43926u);
}

}  // namespace
}  // namespace orvane
