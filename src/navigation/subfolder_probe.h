#pragma once

#include <QObject>
#include <deque>
#include <unordered_set>

namespace orvane {

class FolderNode;

// Tests each newly listed folder for sub-folders and gives those that have
// some the placeholder child that shows the expand button. The tests run in
// slices of the event loop, so a folder of many thousand sub-folders shows its
// list at once and stays scrollable while the expand buttons fill in.
class SubfolderProbe : public QObject {
  Q_OBJECT
 public:
  explicit SubfolderProbe(QObject* parent = nullptr) : QObject(parent) {}

  // Queues the nodes and tests as many as fit in one slice right away.
  void Add(const std::vector<FolderNode*>& nodes);
  // A node that was listed or is going away needs no test.
  void Forget(FolderNode* node);
  bool pending() const { return !waiting_.empty(); }

  // How long one slice may test before the event loop gets its turn; each
  // slice tests one folder at least.
  void setSliceMilliseconds(int milliseconds) { sliceMilliseconds_ = milliseconds; }

 signals:
  void finished();

 private:
  void RunSlice();

  std::deque<FolderNode*> queue_;
  std::unordered_set<FolderNode*> waiting_;
  bool scheduled_ = false;
  int sliceMilliseconds_ = 25;
};

}  // namespace orvane
