#pragma once

#include <QEvent>

#include <cstdint>

namespace orvane {

// What the thumbnail worker posts to its owner. Every event carries the run
// id of the worker that sent it; the owner ignores ids other than that of its
// current worker, so events still queued from a stopped run do nothing.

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

// The run has ended; `handled` files were handled in `elapsedMs`.
class ThumbRunEndedEvent : public QEvent {
 public:
  ThumbRunEndedEvent(std::uint64_t runId, int handled, std::int64_t elapsedMs)
      : QEvent(eventType()), runId_(runId), handled_(handled), elapsedMs_(elapsedMs) {}
  static QEvent::Type eventType();
  std::uint64_t runId() const { return runId_; }
  int handled() const { return handled_; }
  std::int64_t elapsedMs() const { return elapsedMs_; }

 private:
  std::uint64_t runId_;
  int handled_;
  std::int64_t elapsedMs_;
};

}  // namespace orvane
