#pragma once

#include <string>

namespace orvane {

// Turns short (8.3) path components into long names. Linux file systems have
// no short names, so a path is already in its long form.
inline std::string ExpandLongPath(const std::string& path) { return path; }

}  // namespace orvane
