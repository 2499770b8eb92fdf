/*
 * Turns mouse clicks into changes of the Selected flags of a FileList, returning the item that
 * becomes current.
 */
#include "browser/file_list/click_selection.h"

#include <algorithm>

#include "browser/file_list/file_selection.h"

namespace orvane {

SelectGesture GestureOf(bool ctrl, bool shift) {
  if (ctrl) return SelectGesture::Toggle;
  if (shift) return SelectGesture::Add;
  return SelectGesture::Plain;
}

int ApplySelectGesture(FileList& list, int index, SelectGesture gesture) {
  if (index < 0 || index >= list.count()) return -1;
  FileRecord& record = list[static_cast<std::size_t>(index)];
  switch (gesture) {
    case SelectGesture::Plain:
      SelectItem(list, index, true);
      return index;
    case SelectGesture::Toggle:
      // A Ctrl-click leaves every other item's flag as it was; only this record flips.
      if (record.Selected) {
        record.Selected = 0;
        return -1;
      }
      record.Selected = 1;
      return index;
    case SelectGesture::Add:
      record.Selected = 1;
      return index;
  }
  return index;
}

void SelectRangeTo(FileList& list, int index) {
  if (index < 0 || index >= list.count()) return;
  // std::max maps a negative FirstSelected result to item 0; with anchor 5 and index 2, exactly
  // items 2 to 5 end up selected.
  const int anchor = std::max(FirstSelected(list), 0);
  ClearSelection(list);
  for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i) list[static_cast<std::size_t>(i)].Selected = 1;
}

}  // namespace orvane
