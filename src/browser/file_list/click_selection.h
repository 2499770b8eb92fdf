#pragma once

#include "browser/file_list/file_list.h"

namespace orvane {

// How a click changes the selection: a plain left or right click selects
// only the item, Ctrl toggles it, Shift adds it.
enum class SelectGesture { Plain, Toggle, Add };

// The gesture of a mouse state: exactly one button without keys is plain,
// Ctrl wins over Shift.
SelectGesture GestureOf(bool ctrl, bool shift);

// Applies a gesture to list item `index` and returns the new current item
// (-1 when a Ctrl-click deselected it).
int ApplySelectGesture(FileList& list, int index, SelectGesture gesture);

// Shift-click: exactly the items from the first selected one (the first item
// when none is) to `index`, in either direction, become selected.
void SelectRangeTo(FileList& list, int index);

}  // namespace orvane
