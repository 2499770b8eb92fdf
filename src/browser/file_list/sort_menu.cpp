/*
 * Maps sort menu entries to sort keys and keeps SortMenu's per-entry directions. Click sorts and
 * stores the result in a folder's memory record; Restore replays that record on a new listing.
 */
#include "browser/file_list/sort_menu.h"

#include "browser/file_list/file_sort.h"

namespace orvane {

int SortKeyOf(SortMenuEntry entry) {
  switch (entry) {
    case SortMenuEntry::Name: return kSortByName;
    case SortMenuEntry::FileSize: return kSortBySize;
    case SortMenuEntry::Date: return kSortByDate;
    case SortMenuEntry::Type: return kSortByType;
    case SortMenuEntry::ImageWidth: return kSortByWidth;
    case SortMenuEntry::ImageHeight: return kSortByHeight;
    case SortMenuEntry::UserSpecified: return kSortUserOrder;
  }
  // Reached only for values outside the enum.
  return kSortByName;
}

std::optional<SortMenuEntry> SortEntryOfKey(int key) {
  for (SortMenuEntry e : {SortMenuEntry::Name, SortMenuEntry::FileSize, SortMenuEntry::Date, SortMenuEntry::Type,
                          SortMenuEntry::ImageWidth, SortMenuEntry::ImageHeight, SortMenuEntry::UserSpecified})
    if (SortKeyOf(e) == key) return e;
  // The slot, bits and spare keys have no entry.
  return std::nullopt;
}

void SortMenu::Click(SortMenuEntry entry, FileList& list, FolderMemoryRecord& memory) {
  int& tag = tags_[static_cast<std::size_t>(entry)];
  const int key = SortKeyOf(entry);
  if (entry == SortMenuEntry::UserSpecified) {
    memory.userOrder = RecordUserOrder(list);
    // Applied right after recording, the order already matches, so the list stays as it is;
    // sortAscending is left unchanged.
    ApplyUserOrder(list, *memory.userOrder);
    memory.sortKey = key;
  } else {
    // Tag 1 sorts descending: the first click on Name reverses the scanned name order and leaves
    // -1, so the next click sorts ascending.
    const bool ascending = tag != 1;
    SortFileList(list, ascending, key);
    memory.sortKey = key;
    memory.sortAscending = ascending;
  }
  tag = -tag;
  default_ = entry;
}

void SortMenu::Restore(FileList& list, const FolderMemoryRecord& memory) {
  if (memory.sortKey < 0) return;
  if (memory.sortKey == kSortUserOrder) {
    if (memory.userOrder) ApplyUserOrder(list, *memory.userOrder);
  } else {
    SortFileList(list, memory.sortAscending, memory.sortKey);
  }
  ResetThumbSlots(list);
  if (const auto entry = SortEntryOfKey(memory.sortKey)) {
    default_ = *entry;
    // An ascending restore sets tag 1, so the next click sorts descending.
    if (*entry != SortMenuEntry::UserSpecified) tags_[static_cast<std::size_t>(*entry)] = memory.sortAscending ? 1 : -1;
  }
}

}  // namespace orvane
