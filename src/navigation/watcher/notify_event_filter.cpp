/*
 * Chooses the inotify mask and decides which events count as changes. It keeps a set of regular
 * files created since the last reset, and only writes to those files count.
 */
#include "navigation/watcher/notify_event_filter.h"

#include <sys/inotify.h>

namespace orvane {
namespace {

// Past this many names, writes to new files go uncounted, though their creation still counts.
constexpr std::size_t kMaxArriving = 10000;

}  // namespace

std::uint32_t NotifyEventFilter::WatchMask() {
  return IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
         IN_MODIFY | IN_CLOSE_WRITE | IN_ONLYDIR;
}

bool NotifyEventFilter::Counts(std::uint32_t mask, const std::string& name) {
  if (mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) return true;
  if (mask & (IN_MODIFY | IN_CLOSE_WRITE)) {
    const auto it = arriving_.find(name);
    if (it == arriving_.end()) return false;
    // A close after writing ends the file's arrival; later writes to it do not count.
    if (mask & IN_CLOSE_WRITE) arriving_.erase(it);
    return true;
  }
  if (mask & (IN_DELETE | IN_MOVED_FROM)) arriving_.erase(name);
  // Folders are not tracked; their creation counts, but writes inside them are not events of this
  // folder.
  if ((mask & IN_CREATE) && !(mask & IN_ISDIR) && arriving_.size() < kMaxArriving) arriving_.insert(name);
  return (mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB)) != 0;
}

}  // namespace orvane
