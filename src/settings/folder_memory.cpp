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

}  // namespace orvane
