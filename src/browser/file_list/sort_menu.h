#pragma once

#include <array>
#include <optional>

#include "browser/file_list/file_list.h"
#include "settings/folder_memory.h"

namespace orvane {

// Entries of the sort menu, in menu order.
enum class SortMenuEntry { Name, FileSize, Date, Type, ImageWidth, ImageHeight, UserSpecified };

// The sort key an entry sorts by (11 for the user order).
int SortKeyOf(SortMenuEntry entry);
// The entry that sorts by a key, if any.
std::optional<SortMenuEntry> SortEntryOfKey(int key);

// The state of the sort menu: each entry's direction for its next use and
// the default (bold) entry. One per main window; it outlives folder changes,
// as the menu does.
class SortMenu {
 public:
  // Direction of an entry's next use: 1 descending, -1 ascending. The menu
  // starts at 1, so the first use after a scan reverses the name order.
  int tag(SortMenuEntry entry) const { return tags_[static_cast<std::size_t>(entry)]; }
  std::optional<SortMenuEntry> defaultEntry() const { return default_; }
  void clearDefault() { default_.reset(); }

  // A click on an entry: sorts the list (or records the current order as the
  // folder's user order), remembers the sort in `memory`, flips the entry's
  // direction and makes it the default. The caller refuses clicks while the
  // list is empty or a thumbnail worker runs.
  void Click(SortMenuEntry entry, FileList& list, FolderMemoryRecord& memory);

  // Re-applies a folder's remembered sort to a fresh listing and sets every
  // ThumbSlot to its position; nothing happens without a remembered key.
  // The restored entry becomes the default, and its next use reverses the
  // restored direction.
  void Restore(FileList& list, const FolderMemoryRecord& memory);

 private:
  std::array<int, 7> tags_{1, 1, 1, 1, 1, 1, 1};
  std::optional<SortMenuEntry> default_;
};

}  // namespace orvane
