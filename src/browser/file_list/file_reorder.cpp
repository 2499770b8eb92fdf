/*
 * Moves every selected record, in list order, to just before an unselected target record, keeping
 * all flags.
 */
#include "browser/file_list/file_reorder.h"

#include <algorithm>
#include <vector>

namespace orvane {

bool MoveSelectedBefore(FileList& list, int target) {
  if (target < 0 || target >= list.count()) return false;
  std::vector<FileRecord>& records = list.records();
  // A selected target or an empty selection leaves the list untouched and returns false.
  if (records[static_cast<std::size_t>(target)].Selected) return false;
  if (std::none_of(records.begin(), records.end(), [](const FileRecord& r) { return r.Selected != 0; })) return false;
  std::vector<FileRecord> block;
  std::vector<FileRecord> others;
  std::size_t targetInOthers = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The target's position among the unselected records; with A B* C D* E and target E, others is
    // A C E and the position is 2, giving A C B D E.
    if (i == static_cast<std::size_t>(target)) targetInOthers = others.size();
    (records[i].Selected ? block : others).push_back(std::move(records[i]));
  }
  others.insert(others.begin() + static_cast<std::ptrdiff_t>(targetInOthers), std::make_move_iterator(block.begin()),
                std::make_move_iterator(block.end()));
  records = std::move(others);
  return true;
}

}  // namespace orvane
