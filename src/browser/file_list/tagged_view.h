#pragma once

#include <optional>

#include "browser/file_list/file_list.h"

namespace orvane {

// "List Tagged Image": the list narrowed to its tagged records, with the
// whole list kept aside until the mode is left.
class TaggedOnlyView {
 public:
  bool active() const { return kept_.has_value(); }
  // The whole list while the mode is on, else null.
  const FileList* kept() const { return kept_ ? &*kept_ : nullptr; }

  // Keeps a copy of the whole list and leaves only the tagged records.
  // With no record tagged nothing changes and false is returned.
  bool Enter(FileList& list);
  // Puts the kept copy back: marks changed meanwhile are those of the copy.
  void Leave(FileList& list);
  // Forgets the kept copy (a new folder listing ends the mode).
  void Reset() { kept_.reset(); }

 private:
  std::optional<FileList> kept_;
};

}  // namespace orvane
