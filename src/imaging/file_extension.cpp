/*
 * Extracts the final extension of a path, dot included, lowercased byte by byte.
 */
#include "imaging/file_extension.h"

#include <algorithm>
#include <cctype>

namespace orvane {

std::string LowerExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "a.b/c" gives empty while "Photo.JPG"
  // gives ".jpg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace orvane
