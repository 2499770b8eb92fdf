/*
 * Swaps a FileList for its tagged records and back; the optional holding the whole list also marks
 * the mode as on.
 */
#include "browser/file_list/tagged_view.h"

namespace orvane {

// Finding no tagged record leaves list untouched.
bool TaggedOnlyView::Enter(FileList& list) {
  if (active()) return true;
  FileList tagged;
  for (const FileRecord& r : list.records())
    if (r.Tagged) tagged.push_back(r);
  if (tagged.empty()) return false;
  kept_ = std::move(list);
  list = std::move(tagged);
  return true;
}

void TaggedOnlyView::Leave(FileList& list) {
  if (!active()) return;
  list = std::move(*kept_);
  kept_.reset();
}

}  // namespace orvane
