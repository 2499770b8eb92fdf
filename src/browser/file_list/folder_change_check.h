#pragma once

#include <functional>
#include <optional>
#include <string>

#include "browser/file_list/file_list.h"

namespace orvane {

// Files of a fresh listing that the shown list lacks (no file of exactly
// that name) or holds with another size.
int CountChangedFiles(const FileList& shown, const FileList& fresh);

// Whether a fresh listing differs enough from the shown one to rebuild it.
bool ListingChanged(const FileList& shown, const FileList& fresh);

// What the tree does when the shown folder has vanished: select `selectPath`
// and remove the selected node, or its parent when that is gone too.
struct VanishedFolderPlan {
  std::string selectPath;
  bool removeParent = false;
  friend bool operator==(const VanishedFolderPlan&, const VanishedFolderPlan&) = default;
};

// The parent's folder when it still exists; otherwise the root of the volume
// the folder was on.
VanishedFolderPlan PlanVanishedFolder(const std::string& folder, const std::optional<std::string>& parentFolder,
                                      const std::function<bool(const std::string&)>& folderExists,
                                      const std::function<std::string(const std::string&)>& volumeRoot);

}  // namespace orvane
