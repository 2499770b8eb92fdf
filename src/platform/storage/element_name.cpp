/*
 * Converts element names between UTF-8 and the UTF-16 the file holds, checks names given for new
 * elements, and orders names the way CompareNames defines, upper-casing units one at a time with
 * UpperCaseUnit.
 */
#include "platform/storage/element_name.h"

namespace orvane::storage {
namespace {

// Decodes UTF-8 into UTF-16; false on malformed input.
bool DecodeUtf8(std::string_view in, std::u16string& out) {
  std::size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    char32_t code = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // Checked as a subtraction so it cannot overflow: a lone 0xC3 at the end needs one more byte
    // but none remain, so decoding fails.
    if (extra > in.size() - i - 1) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(in[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values past U+10FFFF and surrogate code points: 0xC0 0x80 decodes to
    // 0 with one extra byte, below the 0x80 floor.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // Code points above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
    // 0xD83D then 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += extra + 1;
  }
  return true;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

// On failure text_ keeps the units decoded before the bad byte; decoded_ makes valid() refuse the
// name.
ElementName::ElementName(std::string_view utf8) { decoded_ = DecodeUtf8(utf8, text_); }

bool ElementName::valid() const {
  // Length counts UTF-16 units, so a character outside the BMP uses two of the 31.
  if (!decoded_ || text_.empty() || text_.size() > kMaxNameUnits) return false;
  for (char16_t unit : text_) {
    if (unit == u'/' || unit == u'\\' || unit == u':' || unit == u'!') return false;
  }
  return true;
}

char16_t UpperCaseUnit(char16_t c) {
  auto shifted = [c](int delta) { return static_cast<char16_t>(c + delta); };
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? shifted(-32) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return shifted(-32);
  if (c == 0xB5) return 0x39C;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower, except between U+0138 and U+0149
    // and after U+0178, where the lower case is the odd one at the pair's end.
    if (c == 0x131) return u'I';
    if (c == 0x17F) return u'S';
    // In these ranges the upper case is odd: 0x13A gives 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : shifted(-1);
    if (c == 0x138 || c == 0x149) return c;
    // Elsewhere in the block the upper case is even: 0x101 gives 0x100.
    return (c & 1) ? shifted(-1) : c;
  }
  // Final sigma is kept out of the shift because, like sigma, it upper-cases to 0x3A3.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return shifted(-32);
  if (c == 0x3C2) return 0x3A3;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return shifted(-37);
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return shifted(-63);
  if (c >= 0x430 && c <= 0x44F) return shifted(-32);
  if (c >= 0x450 && c <= 0x45F) return shifted(-80);
  // The sign and combining marks 0x482 to 0x489 have no case and fall through unchanged.
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489)) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : shifted(-1);
    if (c == 0x4CF) return 0x4C0;
    return (c & 1) ? shifted(-1) : c;
  }
  if (c >= 0x561 && c <= 0x586) return shifted(-48);
  if (c >= 0xFF41 && c <= 0xFF5A) return shifted(-32);
  return c;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
  // Length decides first, so "B" sorts before "AA"; equal lengths compare upper-cased units, so
  // "abc" against "ABD" gives -1 at the last unit.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;  // most units of cache names (digits) are equal or differ in value
    const char16_t x = UpperCaseUnit(a[i]);
    const char16_t y = UpperCaseUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::string NameToUtf8(std::u16string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char32_t code = name[i];
    // A high surrogate followed by a low one is joined: 0xD83D 0xDE00 gives U+1F600, and i skips
    // the low unit.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
        name[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace orvane::storage
