/*
 * Supplies the doubles the thumbnail worker tests run against, plus helpers to create the Qt
 * application and to pump posted events until a condition holds. FakeMaker is a thumbnail maker
 * that can hold calls at a gate, and FakeCache is an in-memory store that hands out sessions
 * through an opener callable. EventSink records worker events. FakeMaker and FakeCache guard their
 * state with their own mutexes, since worker threads call them while the test thread inspects
 * them. EventSink has no lock; its records fill as WaitUntil delivers posted events on the test
 * thread.
 */
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "browser/thumbnail_cache/thumbnail_buffer.h"
#include "browser/thumbnail_worker/thumbnail_worker_events.h"
#include "browser/thumbnail_cache/thumbnail_cache_session.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"

namespace orvane::testing {

// The one application object the event tests need.
inline void EnsureCoreApplication() {
  // The statics keep argc and argv alive for the application's lifetime, as QCoreApplication
  // needs. An existing instance is left in place rather than replaced.
  static int argc = 1;
  static char name[] = "browser_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

// Delivers posted events until `done` holds or the deadline passes.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  // The deadline is only checked while `done` is false, so a condition that already holds returns
  // true at once. Each pass processes events for up to 10 ms and then flushes posted events.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

// A thumbnail maker whose thumbnail is the file's name; it can hold every
// call at a gate until the test opens it.
class FakeMaker : public ThumbnailMaker {
 public:
  // Every call, failing or not, is recorded and counted before it waits at the gate, so
  // waitEntered also sees calls still held. The wait releases the mutex and retakes it when the
  // gate opens.
  MadeThumbnail Make(const std::string& path, ThumbnailScratch&) const override {
    std::unique_lock lock(mutex_);
    calls_.push_back(path);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    // The name after the last slash becomes the thumbnail bytes, and its length goes into the FAKE
    // caption. A name listed by failOn returns an empty MadeThumbnail instead.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (failing_.contains(name)) return {};
    MadeThumbnail made;
    made.Bytes.assign(name.begin(), name.end());
    made.Info = PictureInfo{"FAKE", static_cast<std::int32_t>(name.size()), 1, 24};
    return made;
  }

  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  // Wakes every call held at the gate; calls made after close wait until this runs.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits (with a deadline) until `count` calls have reached the gate.
  bool waitEntered(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return entered_ >= count; });
  }
  void failOn(const std::string& name) {
    std::lock_guard lock(mutex_);
    failing_.insert(name);
  }
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Mutable because Make is const yet must record and count calls.
  mutable std::vector<std::string> calls_;
  mutable int entered_ = 0;
  bool open_ = true;
  std::set<std::string> failing_;
};

// An in-memory cache: streams by file name, holding the key they were made
// for; stale keys miss and are dropped, as the real store does. Locked, as
// the test reads it while a worker may still be finishing.
class FakeCache {
 public:
  struct Stream {
    std::int32_t key = 0;
    PictureInfo info;
    std::vector<std::uint8_t> bytes;  // empty: a placeholder
  };

  // The key uses only size and time; size 125 and time 7 give 125 * 31 + 7 = 3882.
  static std::int32_t KeyOf(const CachedFile& f) { return f.Size * 31 + f.FileTime; }

  // Each call of the returned opener yields a session, or null while broken. Opening marks storage
  // as existing, so only the first session opened while storage is absent is fresh.
  ThumbnailCacheOpener opener() {
    return [this](const std::string&) -> std::unique_ptr<ThumbnailCacheSession> {
      std::lock_guard lock(mutex_);
      if (broken_) return nullptr;
      const bool fresh = !storageExists_;
      storageExists_ = true;
      return std::make_unique<Session>(*this, fresh);
    };
  }

  void setBroken(bool broken) { std::lock_guard lock(mutex_); broken_ = broken; }
  void setStorageExists(bool exists) { std::lock_guard lock(mutex_); storageExists_ = exists; }
  void put(const std::string& name, Stream stream) { std::lock_guard lock(mutex_); streams_[name] = std::move(stream); }
  // Returns a copy, so the caller holds nothing that points into the locked map.
  std::optional<Stream> get(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(name);
    return it == streams_.end() ? std::nullopt : std::optional<Stream>(it->second);
  }
  std::size_t size() { std::lock_guard lock(mutex_); return streams_.size(); }
  std::size_t placeholders() { std::lock_guard lock(mutex_); return placeholders_; }
  int commits() { std::lock_guard lock(mutex_); return commits_; }

 private:
  // A session writes straight into its FakeCache under the cache's mutex, so Commit only counts
  // and nothing is undone. The cache must outlive every session.
  class Session : public ThumbnailCacheSession {
   public:
    Session(FakeCache& cache, bool fresh) : cache_(cache), fresh_(fresh) {}
    bool storageIsNew() const override { return fresh_; }
    // emplace skips names that already have a stream, so only newly added placeholders are
    // counted.
    void CreatePlaceholders(std::span<const CachedFile> files) override {
      std::lock_guard lock(cache_.mutex_);
      for (const CachedFile& f : files)
        if (cache_.streams_.emplace(f.Name, Stream{}).second) ++cache_.placeholders_;
    }
    std::optional<CacheHit> ReadThumbnail(const CachedFile& file) override {
      std::lock_guard lock(cache_.mutex_);
      auto it = cache_.streams_.find(file.Name);
      // An empty stream is a placeholder and misses like an absent one. A key mismatch also misses
      // and erases the stream, so a later write starts it afresh.
      if (it == cache_.streams_.end() || it->second.bytes.empty()) return std::nullopt;
      if (it->second.key != KeyOf(file)) {
        cache_.streams_.erase(it);
        return std::nullopt;
      }
      return CacheHit{it->second.key, it->second.info, it->second.bytes};
    }
    bool WriteThumbnail(const CachedFile& file, const PictureInfo& info, std::span<const std::uint8_t> bytes) override {
      std::lock_guard lock(cache_.mutex_);
      // Overwrites the named stream with the file's current key and reports success every time.
      cache_.streams_[file.Name] = {KeyOf(file), info, {bytes.begin(), bytes.end()}};
      return true;
    }
    void Commit() override {
      std::lock_guard lock(cache_.mutex_);
      ++cache_.commits_;
    }

   private:
    FakeCache& cache_;
    bool fresh_;
  };

  std::mutex mutex_;
  bool broken_ = false;
  bool storageExists_ = false;
  std::map<std::string, Stream> streams_;
  std::size_t placeholders_ = 0;
  int commits_ = 0;
};

// Records the worker's events as they are delivered, with how many buffer
// entries held bytes at that moment.
class EventSink : public QObject {
 public:
  // One delivered event, with its run id and a snapshot of published entries. allPublished(from,
  // to) checks entries from..to-1 and is false for any index past the snapshot, so an empty
  // snapshot fails any non-empty range.
  struct Seen {
    enum Kind { RangeDone, FirstScreenful, Ended } kind;
    std::uint64_t runId;
    std::vector<bool> published;  // buffer entries holding bytes at delivery
    bool allPublished(int from, int to) const {
      for (int i = from; i < to; ++i)
        if (i >= static_cast<int>(published.size()) || !published[static_cast<std::size_t>(i)]) return false;
      return true;
    }
  };

  const ThumbnailBuffer* buffer = nullptr;
  std::vector<Seen> seen;

  // Matches on run id as well as kind, so Ended events left by other runs are ignored.
  bool ended(std::uint64_t runId) const {
    for (const Seen& s : seen)
      if (s.kind == Seen::Ended && s.runId == runId) return true;
    return false;
  }

 protected:
  // Both worker event types are consumed and recorded. A range-done event whose firstScreenful
  // flag is set is recorded as FirstScreenful, and any other event goes to QObject.
  bool event(QEvent* e) override {
    if (e->type() == ThumbRangeDoneEvent::eventType()) {
      const auto* d = static_cast<ThumbRangeDoneEvent*>(e);
      seen.push_back({d->firstScreenful() ? Seen::FirstScreenful : Seen::RangeDone, d->runId(), Published()});
      return true;
    }
    if (e->type() == ThumbRunEndedEvent::eventType()) {
      const auto* d = static_cast<ThumbRunEndedEvent*>(e);
      seen.push_back({Seen::Ended, d->runId(), Published()});
      return true;
    }
    return QObject::event(e);
  }

 private:
  // An entry counts as published only if it is present and holds bytes; the result has one flag
  // per buffer entry, or none when no buffer is set.
  std::vector<bool> Published() const {
    std::vector<bool> present;
    if (!buffer) return present;
    for (std::size_t i = 0; i < buffer->size(); ++i) {
      auto entry = buffer->entry(i);
      present.push_back(entry && !entry->Bytes.empty());
    }
    return present;
  }
};

}  // namespace orvane::testing
