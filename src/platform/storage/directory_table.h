#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/storage/compound_format.h"

namespace orvane::storage {

// How far a storage's sibling tree can be trusted.
enum class TreeState : std::uint8_t {
  kValid,       // ordered red-black tree: changed in place
  kUnbalanced,  // ordered but not red-black: searched, rebuilt on change
  kUnordered,   // not in name order: searched linearly, rebuilt on change
};

// The directory in memory: entries, the tree parent of each, which entries
// changed since the last commit, and a free list of unused entries.
class DirectoryTable {
 public:
  std::uint32_t size() const { return static_cast<std::uint32_t>(entries_.size()); }
  const DirEntry& operator[](std::uint32_t id) const { return entries_[id]; }
  // Mutable access marks the entry for the next commit.
  DirEntry& Edit(std::uint32_t id);

  std::uint32_t parent(std::uint32_t id) const { return parents_[id]; }
  void setParent(std::uint32_t id, std::uint32_t parent) { parents_[id] = parent; }
  // Bumped whenever an entry is released, so stale handles notice.
  std::uint32_t generation(std::uint32_t id) const { return generations_[id]; }

  TreeState treeState(std::uint32_t storage) const { return treeStates_[storage]; }
  void setTreeState(std::uint32_t storage, TreeState state) { treeStates_[storage] = state; }

  // Takes over entries read from a file; unused ones become the free list.
  void Load(std::vector<DirEntry> entries);
  // An unused entry (reused or appended); its fields are reset.
  std::uint32_t Allocate();
  void Release(std::uint32_t id);

  // Entries changed since the last call, and clears the record.
  std::set<std::uint32_t> TakeChanged();

 private:
  std::vector<DirEntry> entries_;
  std::vector<std::uint32_t> parents_;
  std::vector<std::uint32_t> generations_;
  std::vector<TreeState> treeStates_;
  std::vector<std::uint32_t> free_;
  std::set<std::uint32_t> changed_;
};

}  // namespace orvane::storage
