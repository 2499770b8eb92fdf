/*
 * Queues folder nodes for a sub-folder test and runs the tests in time slices. Add marks each
 * recorded node pending and runs one slice at once. RunSlice tests until its time is used up, then
 * schedules itself again through a zero timer. The waiting set decides which nodes are still
 * alive, since the deque may hold pointers that Forget has already removed.
 */
#include "navigation/subfolder_probe.h"

#include <QElapsedTimer>
#include <QTimer>

#include "navigation/node_record.h"
#include "platform/folder_listing.h"

namespace orvane {

void SubfolderProbe::Add(const std::vector<FolderNode*>& nodes) {
  for (FolderNode* node : nodes) {
    // A node without a record has no path to test, so it never gets a placeholder.
    if (!node->record) continue;
    node->probe = this;
    node->probePending = true;
    waiting_.insert(node);
    queue_.push_back(node);
  }
  RunSlice();
}

void SubfolderProbe::Forget(FolderNode* node) {
  node->probePending = false;
  waiting_.erase(node);
  if (waiting_.empty()) queue_.clear();
}

void SubfolderProbe::RunSlice() {
  scheduled_ = false;
  QElapsedTimer clock;
  clock.start();
  bool tested = false;
  // The first test of a slice runs whatever the clock says, so even a 0 ms slice makes progress.
  while (!queue_.empty() && (!tested || clock.elapsed() < sliceMilliseconds_)) {
    FolderNode* node = queue_.front();
    queue_.pop_front();
    // Only nodes still waiting are alive: a deleted node forgets itself.
    if (!waiting_.erase(node)) continue;
    node->probePending = false;
    tested = true;
    if (HasSubfolders(node->record->Path))
      node->addChild(new FolderNode(NodeKind::Placeholder, QStringLiteral("[]")));
  }
  // Stale queue entries are dropped here, and finished is emitted only when no node waits.
  if (waiting_.empty()) {
    queue_.clear();
    emit finished();
  } else if (!scheduled_) {
    scheduled_ = true;
    QTimer::singleShot(0, this, &SubfolderProbe::RunSlice);
  }
}

}  // namespace orvane
