#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/storage/directory_table.h"

namespace orvane::storage {

// The elements of one storage form a red-black tree of directory entries
// ordered by CompareNames; the storage's `child` is its root. Changes touch
// only the entries on the way, so a commit rewrites few directory sectors.

// The member named `name`, or kNoEntry.
std::uint32_t FindMember(const DirectoryTable& dir, std::uint32_t storage, std::u16string_view name);
// Members in tree order (in name order when the tree is ordered).
std::vector<std::uint32_t> Members(const DirectoryTable& dir, std::uint32_t storage);

void InsertMember(DirectoryTable& dir, std::uint32_t storage, std::uint32_t node);
void EraseMember(DirectoryTable& dir, std::uint32_t storage, std::uint32_t node);

// Rebuilds the storage's tree balanced and in name order, when the file gave
// one that cannot be changed in place.
void RebuildTree(DirectoryTable& dir, std::uint32_t storage);
// Makes `members` the storage's whole tree, balanced and in name order.
void BuildTree(DirectoryTable& dir, std::uint32_t storage, std::vector<std::uint32_t> members);

// Whether two members compare equal (only possible in an unordered tree).
bool HasDuplicateNames(const DirectoryTable& dir, std::uint32_t storage);

// Classifies a tree as loaded (parents set, no cycles): ordered, red-black.
TreeState CheckTree(const DirectoryTable& dir, std::uint32_t storage);

}  // namespace orvane::storage
