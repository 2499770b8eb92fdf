#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace orvane {

// Which inotify events of the watched folder count as changes: names
// created, deleted or moved, attributes, the folder itself going away; and
// writes only to files created since the watch began, until they are
// closed, so a file being copied in keeps its burst going. Writes to files
// that were already there do not count.
class NotifyEventFilter {
 public:
  // The inotify mask the watch is made with.
  static std::uint32_t WatchMask();

  // Whether an event with this mask and (folder-relative) name counts.
  bool Counts(std::uint32_t mask, const std::string& name);
  void Reset() { arriving_.clear(); }

 private:
  std::set<std::string> arriving_;
};

}  // namespace orvane
