/*
 * Compares a fresh folder listing with the shown list by name and size, and picks where the folder
 * tree goes when the shown folder is gone.
 */
#include "browser/file_list/folder_change_check.h"

#include <string_view>
#include <unordered_map>

namespace orvane {

int CountChangedFiles(const FileList& shown, const FileList& fresh) {
  std::unordered_map<std::string_view, std::int32_t> sizes;
  sizes.reserve(shown.size());
  // Keys view the shown records' names; a name listed twice keeps its first size.
  for (const FileRecord& r : shown.records()) sizes.emplace(r.Name, r.Size);
  int changed = 0;
  for (const FileRecord& r : fresh.records()) {
    const auto it = sizes.find(r.Name);
    if (it == sizes.end() || it->second != r.Size) ++changed;
  }
  return changed;
}

bool ListingChanged(const FileList& shown, const FileList& fresh) {
  return shown.size() != fresh.size() || CountChangedFiles(shown, fresh) > 0;
}

VanishedFolderPlan PlanVanishedFolder(const std::string& folder, const std::optional<std::string>& parentFolder,
                                      const std::function<bool(const std::string&)>& folderExists,
                                      const std::function<std::string(const std::string&)>& volumeRoot) {
  if (parentFolder && folderExists(*parentFolder)) return {*parentFolder, false};
  // removeParent is true only when a parent was given but no longer exists; without a parent the
  // volume root is selected and nothing more is removed.
  return {volumeRoot(folder), parentFolder.has_value()};
}

}  // namespace orvane
