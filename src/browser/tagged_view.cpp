/*
 * Swaps a file list for its tagged records and back, keeping the full list while the view is
 * active.
 */
#include "browser/tagged_view.h"

namespace orvane {

bool TaggedOnlyView::Enter(TFileStoreRec& list) {
  if (active()) return true;
  TFileStoreRec tagged;
  for (const TFileStore& r : list.records())
    if (r.Tagged) tagged.push_back(r);
  // With no tagged records the list is left untouched and the view stays inactive.
  if (tagged.empty()) return false;
  kept_ = std::move(list);
  list = std::move(tagged);
  return true;
}

void TaggedOnlyView::Leave(TFileStoreRec& list) {
  if (!active()) return;
  // Restores exactly the list saved by Enter, dropping the tagged copy.
  list = std::move(*kept_);
  kept_.reset();
}

}  // namespace orvane
