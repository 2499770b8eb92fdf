/*
 * Reads and writes a subset of the registry editor's export text as a SettingsTree of keys that
 * hold named integer, string and byte values. ParseRegText drops a UTF-8 byte order mark and
 * checks the header. It then reads line by line, applying the most recent key to the values below
 * it, and fails the whole text at the first line it cannot read. FormatRegText writes the header,
 * each key and its values with the escapes and hex layout that ParseRegText accepts, so its output
 * reads back.
 */
#include "platform/settings_file/reg_text.h"

#include <charconv>
#include <optional>
#include <vector>

namespace orvane {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::size_t kWrapColumn = 76;

// Blanks are space, tab and CR; an all-blank input gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits into lines at '\n'; a trailing '\r' is dropped by TrimBlanks later.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // `<=` makes a text ending in '\n' yield a final empty line, and an empty text yields one empty
  // line.
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Reads a quoted text starting at `s[pos]` == '"'; moves `pos` past the
// closing quote.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& pos) {
  // Only \\, \", \n and \r are escapes; any other escape, or a missing closing quote, fails and
  // leaves `pos` unchanged. For `"a\"b"=` the result is a"b and pos becomes 6.
  if (pos >= s.size() || s[pos] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = pos + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out.push_back('\\'); break;
      case '"': out.push_back('"'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// The inverse of ReadQuoted: it writes exactly the four escapes that ReadQuoted reads.
void AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  for (const char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  out.push_back('"');
}

// Value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly eight hex digits, read as unsigned and cast back: "0000002a" gives 42 and "ffffffff"
// gives -1.
std::optional<std::int32_t> ReadDword(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;  // fewer digits: a line cut short
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return static_cast<std::int32_t>(value);
}

// An empty list is zero bytes. Each comma-separated item is one or two hex digits with blanks
// around it allowed: "01, a" gives {1, 10}. A trailing comma leaves an empty item and fails.
std::optional<SettingBytes> ReadHexList(std::string_view list) {
  SettingBytes bytes;
  list = TrimBlanks(list);
  if (list.empty()) return bytes;
  std::size_t start = 0;
  while (true) {
    const auto comma = list.find(',', start);
    const std::string_view item = TrimBlanks(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
    if (item.empty() || item.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : item) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return bytes;
}

}  // namespace

std::string_view RegTextErrorText(RegTextError error) {
  switch (error) {
    case RegTextError::MissingHeader: return "not a registry export (header missing)";
    case RegTextError::BadKeyLine: return "malformed key line";
    case RegTextError::ValueOutsideKey: return "value before the first key";
    case RegTextError::BadValueName: return "malformed value name";
    case RegTextError::BadValueData: return "malformed value data";
    case RegTextError::UnsupportedValueType: return "unsupported value type";
  }
  return "unknown error";
}

Result<SettingsTree, RegTextError> ParseRegText(std::string_view text) {
  // A UTF-8 byte order mark is skipped before the header check.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::vector<std::string_view> lines = SplitLines(text);
  std::size_t i = 0;
  while (i < lines.size() && TrimBlanks(lines[i]).empty()) ++i;
  if (i == lines.size()) return Fail(RegTextError::MissingHeader);
  const std::string_view header = TrimBlanks(lines[i++]);
  if (header != kHeader && header != kOldHeader) return Fail(RegTextError::MissingHeader);

  SettingsTree tree;
  std::optional<std::string> key;
  for (; i < lines.size(); ++i) {
    const std::string_view line = TrimBlanks(lines[i]);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // A key needs at least one character between the brackets; "[-...]" is a key deletion and is
      // refused.
      if (line.size() < 3 || line.back() != ']' || line[1] == '-') return Fail(RegTextError::BadKeyLine);
      key = std::string(line.substr(1, line.size() - 2));
      // Added even without values, so an empty key survives a round trip.
      tree.addKey(*key);
      continue;
    }
    if (!key) return Fail(RegTextError::ValueOutsideKey);
    // "@=" sets a key's default value, which this format does not support.
    if (line.front() == '@') return Fail(RegTextError::UnsupportedValueType);

    std::size_t pos = 0;
    std::optional<std::string> name = ReadQuoted(line, pos);
    // The name must be followed directly by '='; blanks are allowed only after it.
    if (!name || pos >= line.size() || line[pos] != '=') return Fail(RegTextError::BadValueName);
    std::string_view data = TrimBlanks(line.substr(pos + 1));

    if (data.starts_with('"')) {
      std::size_t end = 0;
      std::optional<std::string> value = ReadQuoted(data, end);
      // The closing quote must end the data, so any text after it fails.
      if (!value || end != data.size()) return Fail(RegTextError::BadValueData);
      tree.set(*key, *name, std::move(*value));
    } else if (data.starts_with("dword:")) {
      std::optional<std::int32_t> value = ReadDword(data.substr(6));
      if (!value) return Fail(RegTextError::BadValueData);
      tree.set(*key, *name, *value);
    } else if (data.starts_with("hex:")) {
      std::string list(data.substr(4));
      // Continuation lines: the registry editor wraps long lists with a
      // trailing backslash.
      while (!list.empty() && list.back() == '\\') {
        list.pop_back();
        // A backslash on the very last line has nothing to continue into and fails.
        if (++i >= lines.size()) return Fail(RegTextError::BadValueData);
        // Continuation lines are trimmed, so the two-space indent FormatRegText writes disappears.
        list += TrimBlanks(lines[i]);
      }
      std::optional<SettingBytes> value = ReadHexList(list);
      if (!value) return Fail(RegTextError::BadValueData);
      tree.set(*key, *name, std::move(*value));
    } else if (data.starts_with("hex(") || data == "-") {
      return Fail(RegTextError::UnsupportedValueType);
    } else {
      return Fail(RegTextError::BadValueData);
    }
  }
  return tree;
}

std::string FormatRegText(const SettingsTree& tree) {
  // Lower-case digits, as the parser accepts either case.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(kHeader);
  out += "\n\n";
  for (const SettingsKey& key : tree.keys()) {
    out += '[';
    out += key.path;
    out += "]\n";
    for (const NamedSetting& value : key.values) {
      std::string line;
      AppendQuoted(line, value.name);
      line += '=';
      if (const auto* integer = std::get_if<std::int32_t>(&value.value)) {
        const auto bits = static_cast<std::uint32_t>(*integer);
        line += "dword:";
        // Eight digits, highest nibble first: 42 gives 0000002a and -1 gives ffffffff.
        for (int shift = 28; shift >= 0; shift -= 4) line += kDigits[(bits >> shift) & 0xF];
      } else if (const auto* text = std::get_if<std::string>(&value.value)) {
        AppendQuoted(line, *text);
      } else {
        const auto& bytes = std::get<SettingBytes>(value.value);
        line += "hex:";
        for (std::size_t b = 0; b < bytes.size(); ++b) {
          line += kDigits[bytes[b] >> 4];
          line += kDigits[bytes[b] & 0xF];
          // No comma follows the last byte, and a wrap is never placed after it.
          if (b + 1 == bytes.size()) break;
          line += ',';
          // Wraps only after a comma, once the line has passed 76 characters. Each byte adds three
          // characters, and the continuation starts with two spaces.
          if (line.size() > kWrapColumn) {
            out += line;
            out += "\\\n";
            line = "  ";
          }
        }
      }
      out += line;
      out += '\n';
    }
    // A blank line separates keys.
    out += '\n';
  }
  return out;
}

}  // namespace orvane
