/*
 * Splits an absolute path at its last '/': "/a.jpg" gives the folder "/" and the name "a.jpg". A
 * path with no slash becomes a bare name with no folder.
 */
#include "shell/start/pending_file.h"

namespace orvane {

void PendingFile::set(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) {
    PendingFileName = path;
    PendingFolder.clear();
    return;
  }
  PendingFileName = path.substr(slash + 1);
  PendingFolder = slash == 0 ? std::string("/") : path.substr(0, slash);
}

void PendingFile::setFolder(const std::string& folder) {
  PendingFileName.clear();
  PendingFolder = folder;
}

void PendingFile::clear() {
  PendingFileName.clear();
  PendingFolder.clear();
}

}  // namespace orvane
