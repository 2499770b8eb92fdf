#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace orvane {

// A folder of the fuzz run's own under $TMPDIR, for readers that open files by name.
inline const std::string& FuzzTempFolder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvane-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

}  // namespace orvane
