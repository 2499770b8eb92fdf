/*
 * Keeps directory entries with a parent, generation and tree state each, a free list of unused
 * ids, and the ids changed since TakeChanged; Load, Allocate and Release keep the per-entry
 * vectors equal in length.
 */
#include "platform/storage/directory_table.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace orvane::storage {

DirEntry& DirectoryTable::Edit(std::uint32_t id) {
  changed_.insert(id);
  return entries_[id];
}

void DirectoryTable::Load(std::vector<DirEntry> entries) {
  entries_ = std::move(entries);
  parents_.assign(entries_.size(), kNoEntry);
  generations_.assign(entries_.size(), 0);
  treeStates_.assign(entries_.size(), TreeState::kValid);
  free_.clear();
  // Scanning downward leaves free_ in falling order: unused entries 1 and 3 give [3, 1], so
  // Allocate hands out 1 first.
  for (std::uint32_t id = size(); id-- > 0;) {
    if (entries_[id].type == EntryType::kUnused) free_.push_back(id);
  }
  changed_.clear();
}

std::uint32_t DirectoryTable::Allocate() {
  std::uint32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = size();
    entries_.emplace_back();
    parents_.push_back(kNoEntry);
    generations_.push_back(0);
    treeStates_.push_back(TreeState::kValid);
  }
  Edit(id) = DirEntry{};
  parents_[id] = kNoEntry;
  treeStates_[id] = TreeState::kValid;
  return id;
}

void DirectoryTable::Release(std::uint32_t id) {
  Edit(id) = DirEntry{};
  parents_[id] = kNoEntry;
  // Allocate does not reset the generation, so a handle taken before this release keeps a stale
  // count.
  ++generations_[id];
  // Kept in falling order so the lowest id is reused first and the
  // directory stays compact.
  free_.insert(std::lower_bound(free_.begin(), free_.end(), id, std::greater<>()), id);
}

std::set<std::uint32_t> DirectoryTable::TakeChanged() { return std::exchange(changed_, {}); }

}  // namespace orvane::storage
