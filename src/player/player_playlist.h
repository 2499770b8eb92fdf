#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// The player's media test: the lower-cased extension, dot included, within
// the list of kinds it plays (".wma" and ".ogg" among them).
bool IsPlayerMediaFile(const QString& path);

// The player's playlist: full paths in the order they came. Dropping a file
// twice lists it twice; opening a file adds it only when it is not there.
class PlayerPlaylist {
 public:
  // Dropped files: each that passes the media test is appended; returns how
  // many were.
  int AddDropped(const QStringList& paths);
  // A file opened from the command line or chosen: appended unless listed.
  void AddOpened(const QString& path);
  void Clear() { entries_.clear(); }
  // The entry after the first one holding `path`; empty at the last entry or
  // when `path` is not listed.
  QString After(const QString& path) const;
  // The menu caption of entry `index`: its number from 1, ".  ", the path.
  QString Caption(int index) const;
  const QStringList& entries() const { return entries_; }

 private:
  QStringList entries_;
};

}  // namespace orvane
