#pragma once

#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "navigation/watcher/change_debouncer.h"
#include "navigation/watcher/notify_event_filter.h"

namespace orvane {

// Watches one folder (not its sub-folders) on a thread of its own and posts
// a FolderChangedEvent to the target once the folder has been quiet for
// `quiet` after files were added, removed or renamed or attributes changed.
//
// At most one notification is on its way at a time: the receiver hands every
// FolderChangedEvent to Accept(), which tells whether it is this watcher's
// and readies the next one; changes seen meanwhile are reported after it.
class FolderWatcher {
 public:
  // Starts watching `folder` at once. `target` must outlive the watcher.
  FolderWatcher(const std::string& folder, QObject* target,
              std::chrono::milliseconds quiet = std::chrono::milliseconds(1000));
  // Stops watching and waits for the thread.
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // The id every event of this watcher carries; unique in the process.
  std::uint64_t id() const { return id_; }

  // Points the watcher at another folder; the first change seen there is
  // ignored. The folder already watched keeps its watch and ignores nothing.
  // A folder that cannot be watched leaves none watched until the next call.
  void ChangeDir(const std::string& folder);
  // Watches nothing until the next ChangeDir (so a folder can be deleted or moved).
  void StopWatching();
  // on: report changes again; off: changes are dropped until resumed.
  void PauseWatcher(bool on);

  // Whether `event` is this watcher's notification (receiver's thread);
  // readies the next one.
  bool Accept(const QEvent* event);

  // The watched folder with a trailing separator; empty when none.
  std::string watchedPath() const;
  // Whether the next change will be ignored (after a retarget).
  bool ignoringNext() const;

 private:
  void Run();
  void Wake();
  void ReadEventsLocked();

  const std::uint64_t id_;
  QObject* const target_;
  int inotifyFd_ = -1;
  int wakeFd_ = -1;

  mutable std::mutex mutex_;  // everything below
  std::string watchedPath_;
  int watch_ = -1;
  bool stopping_ = false;
  ChangeDebouncer debouncer_;
  NotifyEventFilter filter_;
  // The next notification, made on the receiver's thread so that nothing the
  // receiver reads was written by the watcher thread.
  std::unique_ptr<QEvent> nextEvent_;
  const QEvent* postedEvent_ = nullptr;

  std::thread thread_;
};

}  // namespace orvane
