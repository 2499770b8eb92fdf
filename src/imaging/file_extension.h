#pragma once

#include <string>

namespace orvane {

// The file name's extension with its dot, in lower case; empty when the
// last path component has none.
std::string LowerExtension(const std::string& path);

}  // namespace orvane
