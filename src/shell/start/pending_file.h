#pragma once

#include <string>

namespace orvane {

// The file given on the command line or handed over by another instance,
// until the file list selects it after the next scan of its folder. A folder
// given on the command line is pending without a file.
struct PendingFile {
  std::string PendingFileName;  // name without folder
  std::string PendingFolder;    // without trailing '/', "/" for the root

  // From an absolute path.
  void set(const std::string& path);
  // A folder to show with no file to select in it.
  void setFolder(const std::string& folder);
  void clear();
  bool empty() const { return PendingFileName.empty(); }
};

}  // namespace orvane
