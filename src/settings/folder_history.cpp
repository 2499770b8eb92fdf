/*
 * Keeps the folder history most recent first and capped at 20 folders, and stores it as the
 * "FolderHistory" lines under "StartUp".
 */
#include "settings/folder_history.h"

#include <algorithm>

#include "settings/setting_lines.h"
#include "settings/settings_access.h"

namespace orvane {

void FolderHistory::AddFolderToHistory(const std::string& path) {
  auto it = std::find(folders_.begin(), folders_.end(), path);
  if (it != folders_.end()) {
    // Rotating moves the found folder to the front and shifts the folders before it back by one,
    // so adding C to A, B, C gives C, A, B with no duplicate.
    std::rotate(folders_.begin(), it, it + 1);
  } else {
    folders_.insert(folders_.begin(), path);
  }
  // A new folder added to a full list pushes the oldest folder off the end.
  if (folders_.size() > kMaxFolders) folders_.resize(kMaxFolders);
}

void FolderHistory::ClearItems() {
  // An empty list stays empty.
  if (folders_.size() > 1) folders_.resize(1);
}

void FolderHistory::Remove(const std::string& path) {
  std::erase(folders_, path);
}

FolderHistory ReadFolderHistory(SettingsStore& store) {
  FolderHistory history;
  // Lines are taken as read; the 20-folder cap applies only at the next add.
  history.assign(ReadHistoryLines(store, kSectionStartUp, "FolderHistory"));
  return history;
}

void WriteFolderHistory(SettingsStore& store, const FolderHistory& history) {
  WriteHistoryLines(store, kSectionStartUp, "FolderHistory", history.folders());
}

}  // namespace orvane
