#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// The Rename page's fields that make new names.
struct RenamePattern {
  std::string prefix;
  bool numbered = true;     // "Start #"
  std::int32_t start = 0;   // 0..999999
  int digits = 0;           // 0..7; zeros fill the number up to it
  std::string suffix;
};

inline constexpr std::int32_t kMaxStartNumber = 999999;
inline constexpr int kMaxDigits = 7;

// Decimal digits of a non-negative number (0 has one).
int DecimalDigits(std::int64_t value);

// The digit count raised so the last of `rows` numbers from `start` fits.
int RaisedDigitCount(int digits, std::int32_t start, std::size_t rows);

// "#" marks showing a digit count in the format field.
std::string FormatMarks(int digits);

// The new name of every current name, in order, by `pattern` after its digit
// count has been raised for the row count. An empty prefix empties every name.
std::vector<std::string> NewNames(const RenamePattern& pattern, const std::vector<std::string>& currentNames);

// The extension of a file name with its dot, or empty.
std::string ExtensionOf(const std::string& name);
// The name without its extension.
std::string StemOf(const std::string& name);

// The Export page's new name: an unchanged name without "TN_" gets it in front.
std::string ThumbnailExportName(const std::string& currentName, const std::string& newName);

// The file an output of `newName` is written as: its stem, ".", `extension`.
std::string OutputFileName(const std::string& newName, const std::string& extension);

}  // namespace orvane
