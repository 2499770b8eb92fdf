#pragma once

#include <QEvent>

#include <cstdint>

namespace orvane {

// What the thumbnail worker posts to its owner. Every event carries the run
// id of the worker that sent it; the owner ignores ids other than that of its
// current worker, so events still queued from a stopped run do nothing. The
// events of a run are made on the owner's thread when the run is created, so
// nothing the receiver reads was written by the worker thread.

// A range is done (firstScreenful false), or the last file of the first
// screenful is done (true): the grid lays out and paints.
class ThumbRangeDoneEvent : public QEvent {
 public:
  ThumbRangeDoneEvent(std::uint64_t runId, bool firstScreenful)
      : QEvent(eventType()), runId_(runId), firstScreenful_(firstScreenful) {}
  static QEvent::Type eventType();
  std::uint64_t runId() const { return runId_; }
  bool firstScreenful() const { return firstScreenful_; }

 private:
  std::uint64_t runId_;
  bool firstScreenful_;
};

// The run has ended; the worker's counts() tell what it did.
class ThumbRunEndedEvent : public QEvent {
 public:
  explicit ThumbRunEndedEvent(std::uint64_t runId) : QEvent(eventType()), runId_(runId) {}
  static QEvent::Type eventType();
  std::uint64_t runId() const { return runId_; }

 private:
  std::uint64_t runId_;
};

}  // namespace orvane
