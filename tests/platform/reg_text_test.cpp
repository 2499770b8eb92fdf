/*
 * Tests reading and writing registry-export text: ParseRegText turns text into a SettingsTree or
 * an error code, and FormatRegText writes a tree back out as text. One test reads a hand-written
 * export covering each supported value kind. One checks that formatted text parses back to an
 * equal tree. One lists malformed or truncated texts and the single error each must produce.
 */
#include "platform/settings_file/reg_text.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr const char* kKey = "Software\\Orvane1000\\AppRenderer";

// The text starts with a byte-order mark, uses CRLF line ends and a ';' comment line, and splits a
// hex value over two lines with a trailing backslash and leading spaces.
TEST(RegText, ReadsEveryValueKindOfARegistryExport) {
  const std::string text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[Software\\Orvane1000\\AppRenderer]\r\n"
      "\"CacheStorage\"=\"C:\\\\Cache \\\"x\\\"\"\r\n"
      "\"ColorThumbBack\"=dword:ff00000f\r\n"
      "\"ThumbFrameW\"=dword:00000006\r\n"
      "\"List\"=hex:61,62,0d,\\\r\n"
      "  0a\r\n"
      "\"Empty\"=hex:\r\n"
      "\r\n"
      "[Software\\Orvane1000\\StartUp]\r\n";
  auto tree = ParseRegText(text);
  ASSERT_TRUE(tree) << RegTextErrorText(tree.error());
  EXPECT_EQ(*tree->find(kKey, "CacheStorage"), SettingValue(std::string("C:\\Cache \"x\"")));
  // dword values are read as signed 32-bit: 0xff00000f is 4278190095, and 4278190095 - 2^32 =
  // -16777201.
  EXPECT_EQ(*tree->find(kKey, "ColorThumbBack"), SettingValue(std::int32_t{-16777201}));
  EXPECT_EQ(*tree->find(kKey, "thumbframew"), SettingValue(std::int32_t{6}));  // names ignore case
  EXPECT_EQ(*tree->find(kKey, "List"), SettingValue(SettingBytes{'a', 'b', '\r', '\n'}));
  EXPECT_EQ(*tree->find(kKey, "Empty"), SettingValue(SettingBytes{}));
  ASSERT_EQ(tree->keys().size(), 2u);
  // A key header with no values under it still becomes a key of its own.
  EXPECT_TRUE(tree->keys()[1].values.empty());
  // The older REGEDIT4 header, LF line ends and a last line without a newline are also accepted.
  EXPECT_TRUE(ParseRegText("REGEDIT4\n[K]\n\"a\"=dword:00000001"));
}

TEST(RegText, WrittenTextReadsBackTheSameTree) {
  SettingsTree tree;
  // A string with quotes, backslashes, a newline and a carriage return must be escaped on output
  // and come back byte for byte.
  tree.set(kKey, "Path", std::string("/home/u/with \"quotes\" and \\ and\nline\rbreaks"));
  tree.set(kKey, "Negative", std::int32_t{-1001});
  tree.set(kKey, "Nothing", std::string());
  // 300 bytes of binary data is long enough that its hex form has to wrap onto continuation lines.
  SettingBytes many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint8_t>(i);
  tree.set("Software\\Orvane1000\\AppLayout", "Big", many);
  tree.set("Software\\Orvane1000\\AppLayout", "One", SettingBytes{0xff});
  tree.addKey("Software\\Orvane1000\\Multimedia");

  const std::string text = FormatRegText(tree);
  auto back = ParseRegText(text);
  ASSERT_TRUE(back) << RegTextErrorText(back.error()) << "\n" << text;
  EXPECT_EQ(*back, tree);
  // Long binary values wrap the way the registry editor wraps them.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u);
  // Output uses bare LF line ends, and -1001 is written as its 32-bit pattern: 2^32 - 1001 =
  // 0xfffffc17.
  EXPECT_NE(text.find("\"Negative\"=dword:fffffc17\n"), std::string::npos);
}

// Every case must fail with its one error, with no partial tree returned, whether the text was
// truncated mid-write or garbled.
TEST(RegText, ATextThatDoesNotReadIsRefusedWhole) {
  const struct {
    const char* text;
    RegTextError error;
  } cases[] = {
      {"", RegTextError::MissingHeader},
      {"[K]\n\"a\"=dword:00000001\n", RegTextError::MissingHeader},
      {"Windows Registry Editor Version 5.00\n\"a\"=dword:00000001\n", RegTextError::ValueOutsideKey},
      {"Windows Registry Editor Version 5.00\n[K\n", RegTextError::BadKeyLine},
      {"Windows Registry Editor Version 5.00\n[-K]\n", RegTextError::BadKeyLine},
      // cut off in the middle of a write
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=\"tex", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=hex:01,02,\\\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=hex:01,02,\\", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=dword:000", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a", RegTextError::BadValueName},
      // garbled
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=dword:123456789\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=dword:xyz\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=hex:1,234\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=\"x\\q\"\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=\"x\" tail\n", RegTextError::BadValueData},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\" = dword:00000001\n", RegTextError::BadValueName},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=hex(2):41,00\n", RegTextError::UnsupportedValueType},
      {"Windows Registry Editor Version 5.00\n[K]\n\"a\"=-\n", RegTextError::UnsupportedValueType},
      {"Windows Registry Editor Version 5.00\n[K]\n@=\"x\"\n", RegTextError::UnsupportedValueType},
      {"Windows Registry Editor Version 5.00\n[K]\ngarbage\n", RegTextError::BadValueName},
  };
  for (const auto& c : cases) {
    auto tree = ParseRegText(c.text);
    // ASSERT rather than EXPECT, so a text that parses ends the test before error() is read from a
    // successful result.
    ASSERT_FALSE(tree) << c.text;
    EXPECT_EQ(tree.error(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace orvane
