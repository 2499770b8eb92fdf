#pragma once

#include <QByteArray>
#include <utility>
#include <vector>

#include "platform/trash_can.h"

namespace orvane {

// What a file operation did, entry by entry, so that it can be undone.
struct FileOperationLog {
  // Copies and moves: each source with the path it was given at the destination.
  std::vector<std::pair<QByteArray, QByteArray>> placed;
  std::vector<TrashedItem> trashed;
  bool deletedPermanently = false;  // something is gone for good

  bool empty() const { return placed.empty() && trashed.empty(); }
};

}  // namespace orvane
