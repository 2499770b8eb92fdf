/*
 * Decides whether a fresh listing of a folder differs from the shown one, and where to go when the
 * shown folder is gone. Files match by name and size only, so their order does not matter.
 */
#include "browser/folder_change_check.h"

#include <string_view>
#include <unordered_map>

namespace orvane {

// The map's keys view shown's names, so shown must outlive the call. A fresh file counts when its
// name is absent or its size differs. A repeated name keeps its first size.
int CountChangedFiles(const TFileStoreRec& shown, const TFileStoreRec& fresh) {
  std::unordered_map<std::string_view, std::int32_t> sizes;
  sizes.reserve(shown.size());
  for (const TFileStore& r : shown.records()) sizes.emplace(r.Name, r.Size);
  int changed = 0;
  for (const TFileStore& r : fresh.records()) {
    const auto it = sizes.find(r.Name);
    if (it == sizes.end() || it->second != r.Size) ++changed;
  }
  return changed;
}

bool ListingChanged(const TFileStoreRec& shown, const TFileStoreRec& fresh) {
  return shown.size() != fresh.size() || CountChangedFiles(shown, fresh) > 0;
}

// When the parent exists, the plan is the parent with false. Otherwise it is the volume root, with
// true only when a parent was named.
VanishedFolderPlan PlanVanishedFolder(const std::string& folder, const std::optional<std::string>& parentFolder,
                                      const std::function<bool(const std::string&)>& folderExists,
                                      const std::function<std::string(const std::string&)>& volumeRoot) {
  if (parentFolder && folderExists(*parentFolder)) return {*parentFolder, false};
  return {volumeRoot(folder), parentFolder.has_value()};
}

}  // namespace orvane
