#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <functional>

namespace orvane {

// What lies below a folder.
struct FolderTally {
  qint64 files = 0;       // everything that is not a folder (links included)
  qint64 folders = 0;
  qint64 bytes = 0;       // sizes of the regular files
  qint64 unreadable = 0;  // folders that could not be listed
};

// Counts the folder's contents without following links. `report` receives
// the running totals every few thousand entries; the walk ends early when
// `stop` is set. Safe to run on a worker thread.
FolderTally TallyFolder(const QByteArray& folder, const std::atomic<bool>& stop,
                        const std::function<void(const FolderTally&)>& report = {});

}  // namespace orvane
