#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// What the browser remembers about a folder for the rest of the run: the file
// that was current there and the folder's sort order. Never stored.
struct FolderMemoryRecord {
  std::string currentFile;
  int sortKey = -1;                  // -1 none, else a sort menu key; 11 is the user order
  bool sortAscending = true;
  std::optional<std::vector<std::int32_t>> userOrder;  // CRC-32 of each file name, in order
};

// One entry per folder visited in this run, keyed by the folder path without
// trailing separator. Paths compare exactly (case-sensitively).
class FolderMemory {
 public:
  bool has(const std::string& folder) const { return entries_.contains(folder); }

  // The folder's record, or null when the folder was not visited.
  FolderMemoryRecord* find(const std::string& folder);
  const FolderMemoryRecord* find(const std::string& folder) const;

  // The folder's record, created (no sort key, ascending, no user order) on first use.
  FolderMemoryRecord& entry(const std::string& folder) { return entries_[folder]; }

  // Sets the remembered current file of a folder that has an entry; returns
  // false and creates nothing when the folder was not visited.
  bool setCurrentFile(const std::string& folder, const std::string& fileName);

  // A folder was renamed or moved: its entry and those of the folders below
  // it go to the new path, replacing what the new path had.
  void MoveFolder(const std::string& from, const std::string& to);

  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, FolderMemoryRecord> entries_;
};

}  // namespace orvane
