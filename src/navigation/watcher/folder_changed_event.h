#pragma once

#include <QEvent>

#include <cstdint>

namespace orvane {

// Posted by the folder watcher about a second after a burst of changes in the
// watched folder ended. The receiver acts only when the id is that of its
// current watcher.
class FolderChangedEvent : public QEvent {
 public:
  explicit FolderChangedEvent(std::uint64_t watcherId) : QEvent(eventType()), watcherId_(watcherId) {}
  static QEvent::Type eventType();
  std::uint64_t watcherId() const { return watcherId_; }

 private:
  std::uint64_t watcherId_;
};

}  // namespace orvane
