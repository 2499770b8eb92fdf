/*
 * Builds new file names from the Rename page's pattern and derives output names from them. Names
 * are plain strings, and the last dot marks the start of the extension.
 */
#include "batch/new_names.h"

#include <algorithm>

namespace orvane {

int DecimalDigits(std::int64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

int RaisedDigitCount(int digits, std::int32_t start, std::size_t rows) {
  // Example: start 98 with 5 rows ends at 102, which has three digits, so a digit count of 2 is
  // raised to 3.
  const std::int64_t last = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(rows) - 1;
  return std::max(digits, DecimalDigits(std::max<std::int64_t>(last, 0)));
}

std::string FormatMarks(int digits) { return std::string(static_cast<std::size_t>(std::max(digits, 0)), '#'); }

std::string ExtensionOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string StemOf(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<std::string> NewNames(const RenamePattern& pattern, const std::vector<std::string>& currentNames) {
  std::vector<std::string> names(currentNames.size());
  // An empty prefix gives one empty name per current name.
  if (pattern.prefix.empty()) return names;
  const int digits = RaisedDigitCount(pattern.digits, pattern.start, currentNames.size());
  for (std::size_t i = 0; i < currentNames.size(); ++i) {
    std::string number;
    if (pattern.numbered) {
      number = std::to_string(static_cast<std::int64_t>(pattern.start) + static_cast<std::int64_t>(i));
      // Zeros are added on the left up to the raised count, so 7 with 3 digits becomes 007. Longer
      // numbers are never cut.
      if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    }
    // Each name keeps its own extension: a.jpg and b.png with prefix x and start 1 give x1.jpg and
    // x2.png.
    names[i] = pattern.prefix + number + pattern.suffix + ExtensionOf(currentNames[i]);
  }
  return names;
}

std::string ThumbnailExportName(const std::string& currentName, const std::string& newName) {
  // A name is kept as it is when it already holds TN_ anywhere or differs from the current name.
  // Only an unchanged name gets the prefix.
  if (newName.find("TN_") != std::string::npos || newName != currentName) return newName;
  return "TN_" + currentName;
}

std::string OutputFileName(const std::string& newName, const std::string& extension) {
  // Only the last extension is dropped, so a.b.jpg with png gives a.b.png. A name without a dot
  // keeps its whole text as the stem.
  return StemOf(newName) + "." + extension;
}

}  // namespace orvane
