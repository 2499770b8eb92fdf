#pragma once

#include <string>
#include <string_view>

namespace orvane::storage {

// Longest element name in UTF-16 units, without the terminating zero.
inline constexpr std::size_t kMaxNameUnits = 31;

// The name of a storage or stream, held as the file holds it (UTF-16).
// Built from UTF-8 or UTF-16; invalid UTF-8 gives an invalid name.
class ElementName {
 public:
  ElementName(std::u16string_view utf16) : text_(utf16) {}
  ElementName(const std::u16string& utf16) : text_(utf16) {}
  ElementName(const char16_t* utf16) : text_(utf16) {}
  ElementName(std::string_view utf8);
  ElementName(const char* utf8) : ElementName(std::string_view(utf8)) {}
  ElementName(const std::string& utf8) : ElementName(std::string_view(utf8)) {}

  const std::u16string& text() const { return text_; }
  // Usable for a new element: 1 to 31 units, none of / \ : ! and no bad UTF-8.
  bool valid() const;

 private:
  std::u16string text_;
  bool decoded_ = true;
};

// The order of names in a storage: shorter names first, then unit by unit
// after upper-casing, as compound-file readers expect. Zero means the same
// element, so names are case-insensitive.
int CompareNames(std::u16string_view a, std::u16string_view b);

// Upper case of one UTF-16 unit under the simple Unicode mapping (Basic
// Latin, Latin-1, Latin Extended-A, Greek, Cyrillic, Armenian, fullwidth).
char16_t UpperCaseUnit(char16_t unit);

// UTF-8 of a name; unpaired surrogates become U+FFFD.
std::string NameToUtf8(std::u16string_view name);

}  // namespace orvane::storage
