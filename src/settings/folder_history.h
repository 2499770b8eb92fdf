#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/settings_file/settings_store.h"

namespace orvane {

// The folders of the folder history menu, most recent first (the menu shows
// them below its "...Clear history items" entry and a separator). The first
// folder is the menu's default item.
class FolderHistory {
 public:
  static constexpr std::size_t kMaxFolders = 20;

  // Moves the folder to the front, or puts it there; the oldest folders
  // beyond 20 drop off.
  void AddFolderToHistory(const std::string& path);
  // Keeps only the most recent folder.
  void ClearItems();
  // A folder that no longer exists leaves the menu when it is chosen.
  void Remove(const std::string& path);

  const std::vector<std::string>& folders() const { return folders_; }
  void assign(std::vector<std::string> folders) { folders_ = std::move(folders); }

 private:
  std::vector<std::string> folders_;
};

// "FolderHistory" under "StartUp".
FolderHistory ReadFolderHistory(SettingsStore& store);
void WriteFolderHistory(SettingsStore& store, const FolderHistory& history);

}  // namespace orvane
