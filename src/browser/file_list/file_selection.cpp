/*
 * Reads and sets the Selected and Tagged marks of a FileList's records, either by position or in
 * one pass over all records; a nonzero mark counts as set, and setters write 1 or 0.
 */
#include "browser/file_list/file_selection.h"

namespace orvane {

bool IsSelected(const FileList& list, int i) {
  return i >= 0 && i < list.count() && list[static_cast<std::size_t>(i)].Selected != 0;
}

int CountSelected(const FileList& list) {
  int count = 0;
  for (const FileRecord& record : list.records()) count += record.Selected != 0;
  return count;
}

int FirstSelected(const FileList& list) { return NextSelected(list, -1); }

// Scans backward from the end, so the first hit is the highest selected position.
int LastSelected(const FileList& list) {
  for (int i = list.count() - 1; i >= 0; --i)
    if (IsSelected(list, i)) return i;
  return 0;
}

int NextSelected(const FileList& list, int i) {
  // A start below -1 becomes 0, so NextSelected(list, -5) examines item 0 first, just as -1 does.
  for (int j = i < -1 ? 0 : i + 1; j < list.count(); ++j)
    if (IsSelected(list, j)) return j;
  return -1;
}

void ClearSelection(FileList& list) {
  for (FileRecord& record : list.records()) record.Selected = 0;
}

void SelectItem(FileList& list, int i, bool clearOthers) {
  if (clearOthers) ClearSelection(list);
  if (i >= 0 && i < list.count()) list[static_cast<std::size_t>(i)].Selected = 1;
}

void SetTagOfSelected(FileList& list, bool on) {
  for (FileRecord& record : list.records())
    if (record.Selected) record.Tagged = on ? 1 : 0;
}

void ToggleTagOfSelected(FileList& list) {
  for (FileRecord& record : list.records())
    if (record.Selected) record.Tagged = record.Tagged ? 0 : 1;
}

}  // namespace orvane
