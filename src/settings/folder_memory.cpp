/*
 * Looks up, updates and relocates the per-folder records kept in a map ordered by path.
 */
#include "settings/folder_memory.h"

namespace orvane {

FolderMemoryRecord* FolderMemory::find(const std::string& folder) {
  auto it = entries_.find(folder);
  return it == entries_.end() ? nullptr : &it->second;
}

const FolderMemoryRecord* FolderMemory::find(const std::string& folder) const {
  auto it = entries_.find(folder);
  return it == entries_.end() ? nullptr : &it->second;
}

bool FolderMemory::setCurrentFile(const std::string& folder, const std::string& fileName) {
  FolderMemoryRecord* record = find(folder);
  if (!record) return false;
  record->currentFile = fileName;
  return true;
}

void FolderMemory::MoveFolder(const std::string& from, const std::string& to) {
  // The trailing slash keeps a sibling such as "/a/bc" from matching "/a/b", while subfolders such
  // as "/a/b/x" still match.
  const std::string below = from + '/';
  std::vector<std::pair<std::string, FolderMemoryRecord>> moved;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first == from || it->first.starts_with(below)) {
      // Moving "/a/b" to "/c" turns "/a/b/x" into "/c/x". Moved records are collected during the
      // loop and inserted after it, so the new keys are never visited while the loop erases.
      moved.emplace_back(to + it->first.substr(from.size()), std::move(it->second));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // insert_or_assign overwrites any record that already sits at the new path.
  for (auto& [path, record] : moved) entries_.insert_or_assign(path, std::move(record));
}

}  // namespace orvane
