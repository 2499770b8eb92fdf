#pragma once

#include <string>

namespace orvane {

// The file given on the command line or handed over by another instance,
// until the file list selects it after the next scan of its folder.
struct PendingFile {
  std::string PendingFileName;  // name without folder
  std::string PendingFolder;    // without trailing '/', "/" for the root

  // From an absolute path.
  void set(const std::string& path);
  void clear();
  bool empty() const { return PendingFileName.empty(); }
};

}  // namespace orvane
