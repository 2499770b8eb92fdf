/*
 * Runs an inotify watch on one folder from a background thread and posts a debounced change event
 * to the target. The thread sleeps in poll on the inotify descriptor and an eventfd. Each public
 * call changes state under the mutex and then writes the eventfd, so the thread reads the state
 * again and recomputes its timeout. Only one event is in flight at a time: nextEvent_ is handed to
 * the event queue when due, and Accept, on the receiver's thread, makes the next one once the
 * posted event arrives. Inotify events pass through the filter and then reach the debouncer.
 */
#include "navigation/watcher/folder_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "navigation/watcher/folder_changed_event.h"

namespace orvane {
namespace {

std::uint64_t NextWatcherId() {
  // Relaxed ordering is enough because the ids only need to be distinct; they start at 1 and
  // increase.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

QEvent::Type FolderChangedEvent::eventType() {
  // Registered once on first use; every later call returns the same type.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

FolderWatcher::FolderWatcher(const std::string& folder, QObject* target, std::chrono::milliseconds quiet)
    : id_(NextWatcherId()), target_(target), debouncer_(quiet) {
  inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ChangeDir(folder);
  {
    std::lock_guard lock(mutex_);
    // Cancels the ignore set by ChangeDir, so the first change after construction is reported.
    debouncer_.ReportNext();
    // Run posts nothing while no event is ready.
    nextEvent_ = std::make_unique<FolderChangedEvent>(id_);
  }
  // If either descriptor could not be made, no thread runs and no event is ever posted.
  if (inotifyFd_ >= 0 && wakeFd_ >= 0) thread_ = std::thread([this] { Run(); });
}

FolderWatcher::~FolderWatcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (watch_ >= 0) ::inotify_rm_watch(inotifyFd_, watch_);
    watch_ = -1;
    watchedPath_.clear();
  }
  // The wake lets a thread blocked in poll see stopping_ and return before the join.
  Wake();
  if (thread_.joinable()) thread_.join();
  if (inotifyFd_ >= 0) ::close(inotifyFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void FolderWatcher::Wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  // Each write adds one to the eventfd counter; the thread only needs it to be readable.
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void FolderWatcher::ChangeDir(const std::string& folder) {
  {
    std::lock_guard lock(mutex_);
    // For example, "/data" and "/data/" both become "/data/", so they count as the same folder.
    const std::string path = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
    const bool same = path == watchedPath_;
    debouncer_.Retargeted(same);
    // The same folder again needs a new watch when the old one went with the
    // folder (or could not be set).
    if (same && watch_ >= 0) return;
    watchedPath_ = path;
    if (watch_ >= 0) ::inotify_rm_watch(inotifyFd_, watch_);
    // A failed add leaves watch_ at -1, and ReadEventsLocked then skips every ordinary event.
    watch_ = inotifyFd_ >= 0 ? ::inotify_add_watch(inotifyFd_, folder.c_str(), NotifyEventFilter::WatchMask()) : -1;
    filter_.Reset();
  }
  Wake();
}

void FolderWatcher::StopWatching() {
  {
    std::lock_guard lock(mutex_);
    if (watch_ >= 0) ::inotify_rm_watch(inotifyFd_, watch_);
    watch_ = -1;
    watchedPath_.clear();
    filter_.Reset();
  }
  Wake();
}

void FolderWatcher::PauseWatcher(bool on) {
  {
    std::lock_guard lock(mutex_);
    // What happened while paused (the batch's own files) is dropped before
    // reporting resumes.
    if (on) ReadEventsLocked();
    // Set after the read, so the changes that read finds still meet a paused debouncer and are
    // dropped.
    debouncer_.SetPaused(!on);
  }
  Wake();
}

bool FolderWatcher::Accept(const QEvent* event) {
  if (event->type() != FolderChangedEvent::eventType() ||
      static_cast<const FolderChangedEvent*>(event)->watcherId() != id_)
    return false;
  {
    std::lock_guard lock(mutex_);
    // Only the event that was posted readies the next one. The pointer is compared but never
    // dereferenced, because the event queue owns the posted event.
    if (event == postedEvent_ && !nextEvent_) {
      postedEvent_ = nullptr;
      nextEvent_ = std::make_unique<FolderChangedEvent>(id_);
    }
  }
  Wake();
  return true;
}

std::string FolderWatcher::watchedPath() const {
  std::lock_guard lock(mutex_);
  return watchedPath_;
}

bool FolderWatcher::ignoringNext() const {
  std::lock_guard lock(mutex_);
  return debouncer_.ignoringNext();
}

void FolderWatcher::Run() {
  for (;;) {
    int timeout = -1;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (nextEvent_) {
        const auto now = ChangeDebouncer::Clock::now();
        // TakeDue clears the pending flag, so each change is posted once; continue recomputes the
        // timeout with no event ready, which waits until Accept wakes the thread.
        if (debouncer_.TakeDue(now)) {
          postedEvent_ = nextEvent_.get();
          QCoreApplication::postEvent(target_, nextEvent_.release());
          continue;
        }
        // Rounded up so poll does not return just before the due time and loop; for example, 0.4
        // ms left becomes 1 ms.
        if (const auto due = debouncer_.DueAt())
          timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*due - now).count());
      }
    }
    pollfd fds[2] = {{inotifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // A poll error other than an interruption ends the thread for good.
    if (::poll(fds, 2, timeout) < 0 && errno != EINTR) return;
    if (fds[1].revents & POLLIN) {
      std::uint64_t count;
      // Reading the eventfd resets its counter, so the next wake makes it readable again.
      [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
    }
    if (fds[0].revents & POLLIN) {
      std::lock_guard lock(mutex_);
      ReadEventsLocked();
    }
  }
}

void FolderWatcher::ReadEventsLocked() {
  if (inotifyFd_ < 0) return;
  alignas(inotify_event) char buffer[16384];
  bool changed = false;
  for (;;) {
    const ssize_t length = ::read(inotifyFd_, buffer, sizeof buffer);
    if (length <= 0) break;
    // Each record is a fixed header followed by len name bytes; the header is copied out so the
    // reads stay aligned.
    for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
      inotify_event event;
      std::memcpy(&event, buffer + offset, sizeof event);
      const std::string name =
          event.len > 0 ? std::string(buffer + offset + sizeof(inotify_event),
                                      ::strnlen(buffer + offset + sizeof(inotify_event), event.len))
                        : std::string();
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
      // Events of a folder watched before, except a lost queue, are not ours.
      if (!(event.mask & IN_Q_OVERFLOW) && (watch_ < 0 || event.wd != watch_)) continue;
      if (event.mask & IN_IGNORED) watch_ = -1;  // the folder went away or was unmounted
      if (filter_.Counts(event.mask, name)) changed = true;
    }
  }
  // One debouncer update per read, however many events counted.
  if (changed) debouncer_.Changed(ChangeDebouncer::Clock::now());
}

}  // namespace orvane
