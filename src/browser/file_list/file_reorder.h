#pragma once

#include "browser/file_list/file_list.h"

namespace orvane {

// Dropping the selected thumbnails on list item `target`: the selected
// records, in list order, move as one block to stand directly before the
// record that was at `target`; the others keep their order. Records keep
// their thumbnail slots. Nothing moves (false) when `target` is outside the
// list or selected, or nothing is selected.
bool MoveSelectedBefore(FileList& list, int target);

}  // namespace orvane
